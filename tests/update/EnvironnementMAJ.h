/*
 * Sets up each update test in a fresh scratch folder taken as the program folder, with a fixed
 * identity, emptied module globals and a today fixed in 2013. TearDown puts back the real folder
 * and today, while the member boxes and opener restore themselves on destruction. Tests call
 * `annee` to move today and read or write Tarvik.ini through the helpers.
 */
#pragma once
// A scratch program folder, the program's identity, scripted message boxes and a recording
// opener for the tests of the settings file and of the update check.

#include "platform/system/Dialogues.h"
#include "platform/system/Ouvreur.h"
#include "platform/system/Programme.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/OuvreurEnregistreur.h"
#include "update/basMiseAJour.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class EnvironnementMAJ : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        // Points the program folder at the scratch folder so Tarvik.ini is read and written there.
        platform::RemplacerDossierProgramme(dossier.path());
        basMiseAJour::PrendreIdentite(QStringLiteral("Tarvik"), QStringLiteral("20131009-09h00"),
                                      QStringLiteral("20131004-09h00"),
                                      QStringLiteral("Ce logiciel ne sera plus mis à jour."));
        // These globals outlive a test, so they are emptied to keep a previous test's section,
        // version or update state from carrying over.
        basMiseAJour::gSection.clear();
        basMiseAJour::gVersionIni.clear();
        basMiseAJour::gMAJ.clear();
        annee(2013);
    }
    void TearDown() override
    {
        platform::RemplacerDossierProgramme(QString());
        // An empty function puts back the real today.
        basMiseAJour::RemplacerDateDuJour({});
    }

    void annee(int a)
    {
        // Today is always 15 June of the chosen year.
        basMiseAJour::RemplacerDateDuJour([a] { return QDate(a, 6, 15); });
    }
    QString ini() const { return dossier.filePath(QStringLiteral("Tarvik.ini")); }
    void ecrireIni(const QByteArray& octets) const
    {
        QFile f(ini());
        // On failure the ASSERT leaves only this helper; the test itself goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
    QByteArray contenuIni() const
    {
        QFile f(ini());
        // Returns "<absent>" when the file cannot be opened, so a test can tell a missing file
        // from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    QTemporaryDir dossier;
    platform::DialoguesScriptesEnPlace boites;
    platform::OuvreurEnregistreurEnPlace ouvreur;
};
