#pragma once
// A stand-in for the network helper: a shell script written at `chemin`, put in place of the
// helper for as long as the object lives; then the helper in place before comes back.

#include "platform/system/Reseau.h"
#include "tests/support/Substitution.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace essais {

inline QString ecrireScript(const QString& chemin, const QByteArray& script)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write("#!/bin/sh\n" + script + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return chemin;
}

class AideReseauScriptee {
public:
    AideReseauScriptee(const QString& chemin, const QByteArray& script)
        : enPlace_(platform::setAideReseau, ecrireScript(chemin, script))
    {
    }

private:
    Substitution<QString> enPlace_;
};

} // namespace essais
