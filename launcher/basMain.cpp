#include "launcher/basMain.h"

#include "launcher/FLanceur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace bremolin {

QString gNomProgram;
QString gappli;
QString gVersion;

void InitialiserIdentite()
{
    gNomProgram = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    gappli = gNomProgram;
    gVersion = QStringLiteral("Ver 1.00 (32bits)");
}

QString CheminProgrammePrincipal()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(gappli + QStringLiteral(".vo"));
}

int Main()
{
    InitialiserIdentite();
    FLanceur lanceur;
    // A failure while the splash was created has already been reported and ended it.
    if (lanceur.termine())
        return lanceur.result();
    return lanceur.exec();
}

} // namespace bremolin
