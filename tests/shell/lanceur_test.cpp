// The splash screen: what it shows, the menu loaded behind it, and its one hand-over to the menu
// with the update check running over the menu, by its timer or by its OK button.
#include "shell/FLanceur.h"

#include "../common/ServeurHttpLocal.h"
#include "platform/system/Dialogues.h"
#include "platform/forms/Ecran.h"
#include "platform/system/Ouvreur.h"
#include "platform/system/Programme.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/OuvreurEnregistreur.h"
#include "update/basMiseAJour.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;
using shell::FLanceur;

namespace {

// The menu's stand-in: remembers when it was loaded and what the splash looked like then.
class MenuTemoin : public Form {
public:
    explicit MenuTemoin(const Form& splash) : Form(QStringLiteral("FPrincipal")), splash_(splash) {}
    int chargements = 0;
    bool splashVisibleAuChargement = false;
    QString nomAuChargement;
    void Form_Load() override
    {
        ++chargements;
        splashVisibleAuChargement = splash_.estVisible();
        if (Etiquette* nom = splash_.label(QStringLiteral("LProgramNom")))
            nomAuChargement = nom->text();
    }

protected:
    Design design() const override
    {
        Design d;
        d.caption = QStringLiteral("Menu");
        return d;
    }

private:
    const Form& splash_;
};

// Message boxes that also note where the menu and the splash stood when each box came up.
class BoitesTemoins : public DialoguesScriptesEnPlace {
public:
    const Form* menu = nullptr;
    const Form* splash = nullptr;
    std::vector<std::pair<bool, bool>> etats;   // menu on screen, splash still loaded
    int MsgBox(const QString& texte, int boutons, const QString& titre) override
    {
        etats.emplace_back(menu->estVisible(), splash->estCharge());
        return DialoguesScriptes::MsgBox(texte, boutons, titre);
    }
};

class LanceurTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid() && serveur.enEcoute());
        RemplacerDossierProgramme(dossier.path());
        basvoPrincipal::DefinirIdentite();
        basvoPrincipal::gVersion = basvoPrincipal::ConstruireVersion();
        basMiseAJour::CreerIniMAJ();

        // A newer build is published, so that the check has something to say.
        serveur.definir(QStringLiteral("/"), {200, "ok", false, false});
        serveur.definir(QStringLiteral("/download/versions.ini"),
                        {200, "[Tarvik]\r\nVersion=20991231-23h59\r\nInfos=Nouveau\r\nURL=http://127.0.0.1/page\r\n",
                         false, false});
        qputenv("TARVIK_UPDATE_SERVER", serveur.adresse().toUtf8());
        qputenv("TARVIK_PROBE_URL", (serveur.adresse() + QStringLiteral("/")).toUtf8());

        boites.menu = &menu;
        boites.splash = &splash;
        boites.reponsesMessages = {vbNo};
    }
    void TearDown() override
    {
        splash.abandonner();
        menu.abandonner();
        qunsetenv("TARVIK_UPDATE_SERVER");
        qunsetenv("TARVIK_PROBE_URL");
        RemplacerDossierProgramme(QString());
    }

    int verificationsFaites() const
    {
        int n = 0;
        for (const auto& r : serveur.requetes())
            n += r.chemin == QLatin1String("/download/versions.ini");
        return n;
    }

    // The hand-over is over: splash gone with its timer, menu on screen, one check run over it.
    void VerifierPassage()
    {
        EXPECT_FALSE(splash.estCharge());
        EXPECT_EQ(splash.minuterie(QStringLiteral("Timer1")), nullptr);
        EXPECT_TRUE(menu.estVisible());
        EXPECT_EQ(menu.chargements, 1);
        EXPECT_EQ(verificationsFaites(), 1);
        ASSERT_EQ(boites.messages.size(), 1u);
        EXPECT_TRUE(boites.messages[0].texte.startsWith(QStringLiteral("Vous disposez actuellement de la version : 20131009-09h00")));
        EXPECT_EQ(boites.etats[0], std::make_pair(true, false)) << "the offer shows over the menu, once the splash has gone";
    }

    QTemporaryDir dossier;
    ServeurHttpLocal serveur;
    OuvreurEnregistreurEnPlace ouvreur;
    FLanceur splash{menu};
    MenuTemoin menu{splash};
    BoitesTemoins boites;
};

TEST_F(LanceurTest, MontreNomCopyrightAuteurVersionSansBarreDeTitre)
{
    splash.Load();
    EXPECT_EQ(splash.label(QStringLiteral("LProgramNom"))->text(), QStringLiteral("Tarvik"));
    EXPECT_EQ(splash.label(QStringLiteral("Label1"))->text(), QStringLiteral("Copyright"));
    EXPECT_EQ(splash.label(QStringLiteral("LAuteur"))->text(), QStringLiteral("VERNAC Odilon"));
    EXPECT_EQ(splash.label(QStringLiteral("LVersion"))->text(), QStringLiteral("Ver 1.0.9 du : 09-10-2013"));
    EXPECT_EQ(splash.label(QStringLiteral("Label3"))->text(), QStringLiteral("Optimisé pour un affichage en 1024 x 768"));
    EXPECT_EQ(splash.bouton(QStringLiteral("BOk"))->text(), QStringLiteral("&Ok"));
    EXPECT_FALSE(splash.picture(QStringLiteral("PLogoRVN"))->image().isNull());

    EXPECT_TRUE(splash.fenetre()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.zoneClient()->size(), QSize(529, 326));
    // Its own initialisation ends with the default pointer.
    EXPECT_EQ(PointeurCourant(), vbDefault);
    Minuterie* timer = splash.minuterie(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->tourne());
    EXPECT_EQ(timer->Interval(), 3000);
    EXPECT_EQ(menu.chargements, 0) << "the menu loads when the splash comes up, not before";
}

TEST_F(LanceurTest, LeMenuSeChargeDerriereLeSplashAffiche)
{
    splash.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.chargements > 0; }, 2000));
    EXPECT_TRUE(menu.splashVisibleAuChargement);
    EXPECT_EQ(menu.nomAuChargement, QStringLiteral("Tarvik"));
    EXPECT_TRUE(menu.estCharge());
    EXPECT_FALSE(menu.estVisible());
    splash.Form_Activate();
    EXPECT_EQ(menu.chargements, 1);
    EXPECT_EQ(verificationsFaites(), 0) << "no update check before the hand-over";
}

TEST_F(LanceurTest, PassageAuMenuParLeTimer)
{
    splash.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.chargements > 0; }, 2000));
    ASSERT_TRUE(essais::declencherTimer(splash, QStringLiteral("Timer1")));
    VerifierPassage();
}

TEST_F(LanceurTest, PassageAuMenuParOkPuisLeTimerNeSeDeclenchePlus)
{
    splash.Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.chargements > 0; }, 2000));
    QTest::mouseClick(splash.bouton(QStringLiteral("BOk")), Qt::LeftButton);
    VerifierPassage();

    // The three seconds gone by: the timer went with the splash, nothing is handed over again.
    EXPECT_FALSE(essais::declencherTimer(splash, QStringLiteral("Timer1")));
    EXPECT_EQ(verificationsFaites(), 1);
    EXPECT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(menu.chargements, 1);
}

} // namespace
