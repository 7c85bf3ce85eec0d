// The program's identity: author, name, dates, build stamp and version text.
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"

#include <gtest/gtest.h>

using namespace basvoPrincipal;
using basVOTOOLSAppli::gAuteur;

namespace {

TEST(Identite, ValuesSetByTheStartUp)
{
    DefinirIdentite();
    gVersion = ConstruireVersion();
    EXPECT_EQ(gAuteur.texte(), QStringLiteral("VERNAC Odilon"));
    EXPECT_EQ(gNomProgram, QStringLiteral("Tarvik"));
    EXPECT_EQ(gDateVersion, QStringLiteral("09-10-2013"));
    EXPECT_EQ(gBuild, QStringLiteral("20131009-09h00"));
    EXPECT_EQ(gInfosMAJ, QStringLiteral("Ce logiciel ne sera plus mis à jour."));
    EXPECT_EQ(gappli, gNomProgram);
    EXPECT_EQ(gVersion, QStringLiteral("Ver 1.0.9 du : 09-10-2013"));
}

TEST(Identite, VersionTextFollowsTheDate)
{
    DefinirIdentite();
    gDateVersion = QStringLiteral("01-02-2014");
    EXPECT_EQ(ConstruireVersion(), QStringLiteral("Ver %1.%2.%3 du : 01-02-2014")
                                       .arg(VersionMajeure())
                                       .arg(VersionMineure())
                                       .arg(VersionRevision()));
    DefinirIdentite();
}

TEST(Identite, AuthorAlwaysHoldsThirteenCharacters)
{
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
    gAuteur = QStringLiteral("VERNAC Odilon");
}

} // namespace
