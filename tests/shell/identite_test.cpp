// The program's identity: author, name, dates, build stamp and version text.
#include "platform/system/Dialogues.h"
#include "platform/system/Programme.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"
#include "tests/support/DialoguesScriptes.h"
#include "update/basMiseAJour.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace basvoPrincipal;
using basVOTOOLSAppli::gAuteur;

namespace {

// Each test here sets the identity globals itself, because those globals are shared by every test
// in the process and a test may leave them changed.
TEST(Identite, ValeursDuDemarrage)
{
    DefinirIdentite();
    // The version text is built from values that DefinirIdentite has just set, so it must come
    // after it. Built earlier, it would read whatever those globals held before.
    gVersion = ConstruireVersion();
    // gAuteur keeps a fixed field of 13 characters. The author's name fills it exactly, so texte()
    // adds no padding here.
    EXPECT_EQ(gAuteur.texte(), QStringLiteral("VERNAC Odilon"));
    EXPECT_EQ(gNomProgram, QStringLiteral("Tarvik"));
    EXPECT_EQ(gDateVersion, QStringLiteral("09-10-2013"));
    EXPECT_EQ(gBuild, QStringLiteral("20131009-09h00"));
    EXPECT_EQ(gInfosMAJ, QStringLiteral("Ce logiciel ne sera plus mis à jour."));
    EXPECT_EQ(gappli, QStringLiteral("Tarvik"));
    EXPECT_EQ(gVersion, QStringLiteral("Ver 1.0.9 du : 09-10-2013"));
}

TEST(Identite, LeTexteDeVersionSuitLaDate)
{
    DefinirIdentite();
    gDateVersion = QStringLiteral("01-02-2014");
    // Only the date part of the version text follows gDateVersion; the version number before it
    // stays the same.
    EXPECT_EQ(ConstruireVersion(), QStringLiteral("Ver 1.0.9 du : 01-02-2014"));
    // Restores the start-up values so later tests do not see the changed date.
    DefinirIdentite();
}

// The start-up names the program to the platform (the boxes' default title, the check's agent)
// and hands the settings routines their part of the identity.
TEST(Identite, RemiseALaPlateformeEtAuxReglages)
{
    // Clears the title first, so the check at 456 proves that DefinirIdentite set it.
    platform::DefinirTitreProgramme(QString());
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    platform::RemplacerDossierProgramme(dossier.path());
    DefinirIdentite();
    EXPECT_EQ(platform::TitreProgramme(), QStringLiteral("Tarvik"));
    EXPECT_EQ(basMiseAJour::CheminIni(), dossier.filePath(QStringLiteral("Tarvik.ini")));
    basMiseAJour::CreerIniMAJ();
    // The section is read as lower-case "tarvik", while the program name is capitalised.
    EXPECT_EQ(basMiseAJour::LireIni(basMiseAJour::CheminIni(), QStringLiteral("tarvik"), QStringLiteral("Version")),
              QStringLiteral("20131009-09h00"));
    EXPECT_EQ(basMiseAJour::LireIni(basMiseAJour::CheminIni(), QStringLiteral("tarvik"), QStringLiteral("Infos")),
              QStringLiteral("Ce logiciel ne sera plus mis à jour."));

    // A settings file of the build before this one gets the end-of-updates notice.
    platform::DialoguesScriptesEnPlace boites;
    // An older build stamp in the settings file makes LireParametresMAJ treat it as a file from an
    // earlier build.
    basMiseAJour::EcrireIni(basMiseAJour::CheminIni(), QStringLiteral("tarvik"), QStringLiteral("Version"),
                            QStringLiteral("20131004-09h00"));
    basMiseAJour::LireParametresMAJ();
    // Exactly one box is expected, and it must be the end-of-updates notice.
    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_TRUE(boites.messages[0].texte.startsWith(QStringLiteral("Le temps passant..,")));
    platform::RemplacerDossierProgramme(QString());
}

TEST(Identite, LAuteurTientToujoursTreizeCaracteres)
{
    // Each pair gives the value assigned and the 13-character text expected. A short value is
    // padded on the right: "Ode" takes 3 characters plus 10 spaces. An empty value becomes 13
    // spaces, and a longer one is cut after 13 characters.
    const std::pair<QString, QString> cas[] = {
        {QStringLiteral("VERNAC Odilon"), QStringLiteral("VERNAC Odilon")},
        {QStringLiteral("Ode"), QStringLiteral("Ode          ")},
        {QString(), QStringLiteral("             ")},
        {QStringLiteral("VERNAC Odilon Junior"), QStringLiteral("VERNAC Odilon")},
    };
    for (const auto& [valeur, attendu] : cas) {
        gAuteur = valeur;
        EXPECT_EQ(QString(gAuteur), attendu) << valeur.toStdString();
    }
    EXPECT_EQ(basVOTOOLSAppli::ChaineFixe13().texte(), QString(13, QLatin1Char(' ')));
    // gAuteur is global, so the author is put back for the tests that follow.
    gAuteur = QStringLiteral("VERNAC Odilon");
}

} // namespace
