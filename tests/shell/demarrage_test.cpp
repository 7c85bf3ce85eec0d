// The start of the program in a fresh folder, and the refusal of a second instance.
#include "shell/Demarrage.h"

#include "../common/ServeurHttpLocal.h"
#include "platform/system/Dialogues.h"
#include "platform/system/Horloge.h"
#include "platform/system/Instance.h"
#include "platform/system/Ouvreur.h"
#include "platform/system/Programme.h"
#include "shell/FLanceur.h"
#include "shell/FMessage.h"
#include "shell/FPrincipal.h"
#include "shell/basvoPrincipal.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/FinInterceptee.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/OuvreurEnregistreur.h"
#include "update/basMiseAJour.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QString kRefus = QStringLiteral("Une seule instance de programme doit être active");

// Runs `action` from the event loop once `condition` holds. Main waits in modal screens, so the
// test acts from inside their loops; past ten seconds it ends the program (a caught Fin) so that
// a fault fails the test instead of hanging it.
void Quand(std::function<bool()> condition, std::function<void()> action)
{
    auto* attente = new QTimer;
    auto* chrono = new QElapsedTimer;
    chrono->start();
    QObject::connect(attente, &QTimer::timeout, [=] {
        const bool pret = condition();
        if (!pret && chrono->elapsed() < 10000)
            return;
        attente->stop();
        attente->deleteLater();
        delete chrono;
        if (pret) {
            action();
        } else {
            ADD_FAILURE() << "the awaited screen never came";
            Fin();
        }
    });
    attente->start(10);
}

// Message boxes that log themselves in the order of everything the test sees.
class BoitesJournal : public DialoguesScriptesEnPlace {
public:
    std::vector<QString>* journal = nullptr;
    int MsgBox(const QString& texte, int boutons, const QString& titre) override
    {
        journal->push_back(QStringLiteral("boite"));
        return DialoguesScriptes::MsgBox(texte, boutons, titre);
    }
};

class DemarrageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid() && verrous.isValid() && serveur.enEcoute());
        RemplacerDossierProgramme(dossier.path());
        RemplacerDossierVerrous(verrous.path());
        // The published build is this one: the check finds nothing to offer.
        serveur.definir(QStringLiteral("/"), {200, "ok", false, false});
        serveur.definir(QStringLiteral("/download/versions.ini"),
                        {200, "[Tarvik]\r\nVersion=20131009-09h00\r\nInfos=-\r\nURL=http://127.0.0.1/\r\n", false, false});
        qputenv("TARVIK_UPDATE_SERVER", serveur.adresse().toUtf8());
        qputenv("TARVIK_PROBE_URL", (serveur.adresse() + QStringLiteral("/")).toUtf8());
        boites.journal = &journal;
    }
    void TearDown() override
    {
        shell::EcranPrincipal().abandonner();
        shell::EcranMessage().abandonner();
        qunsetenv("TARVIK_UPDATE_SERVER");
        qunsetenv("TARVIK_PROBE_URL");
        basMiseAJour::RemplacerDateDuJour({});
        RemplacerDossierVerrous(QString());
        RemplacerDossierProgramme(QString());
    }

    QString ini() const { return dossier.filePath(QStringLiteral("Tarvik.ini")); }
    QByteArray contenuIni() const
    {
        QFile f(ini());
        // Line ends are the INI writer's business, not the start-up's.
        return f.open(QIODevice::ReadOnly) ? f.readAll().replace("\r", "") : QByteArray("<absent>");
    }

    // Main as a second instance: another holder has this program's lock. Notes what the message
    // screen shows, then presses its "&Ok".
    void DemarrerEnSecondeInstance()
    {
        VerrouInstance premiere(CleInstance(QStringLiteral("Tarvik")));
        ASSERT_TRUE(premiere.prendre());
        shell::FMessage& message = shell::EcranMessage();
        Quand([&] { return message.estVisible(); }, [&] {
            journal.push_back(QStringLiteral("message"));
            texte = message.label(QStringLiteral("LTexte"))->text();
            lignes = {message.label(QStringLiteral("Lstr1"))->text(), message.label(QStringLiteral("LStr2"))->text()};
            image = message.picture(QStringLiteral("PictMsg"), 0)->image().toImage();
            imageExclamation = message.picture(QStringLiteral("PictMsg"), 3)->image().toImage();
            iniPendantLeMessage = QFile::exists(ini());
            journal.push_back(QStringLiteral("ok"));
            essais::cliquer(message, QStringLiteral("BOk"));
        });
        basvoPrincipal::Main();
    }

    QTemporaryDir dossier;
    QTemporaryDir verrous;
    ServeurHttpLocal serveur;
    OuvreurEnregistreurEnPlace ouvreur;
    FinInterceptee fin;
    std::vector<QString> journal;
    BoitesJournal boites;

    QString texte;
    QStringList lignes;
    QImage image, imageExclamation;
    bool iniPendantLeMessage = true;
};

TEST_F(DemarrageTest, PremierDemarrageCreeLeFichierPuisMontreLeSplashEtPasseAuMenu)
{
    shell::FLanceur& splash = shell::EcranLanceur();
    shell::FPrincipal& menu = shell::EcranPrincipal();
    QByteArray iniPendantLeSplash;
    QString versionAffichee;   // the version text as it stands while the splash is up
    bool menuChargeCache = false;
    Quand([&] { return splash.estVisible() && menu.estCharge(); }, [&] {
        iniPendantLeSplash = contenuIni();
        versionAffichee = basvoPrincipal::gVersion;
        menuChargeCache = !menu.estVisible();
        // The splash is created once per process: only the first run here has its countdown,
        // so the hand-over is asked for by its button.
        if (!essais::cliquer(splash, QStringLiteral("BOk")))
            Fin();
    });
    basvoPrincipal::Main();

    EXPECT_EQ(fin.appels, 0);
    EXPECT_EQ(iniPendantLeSplash,
              QByteArray("[tarvik]\nVersion=20131009-09h00\nMAJ=auto\nInfos=Ce logiciel ne sera plus mis à jour.\n"))
        << iniPendantLeSplash.toStdString();
    EXPECT_EQ(versionAffichee, QStringLiteral("Ver 1.0.9 du : 09-10-2013"));
    EXPECT_TRUE(menuChargeCache);
    // Main returns once the splash has handed over: the menu is on screen, the check has run.
    EXPECT_FALSE(splash.estCharge());
    EXPECT_TRUE(menu.estVisible());
    ASSERT_EQ(serveur.requetes().size(), 2u);
    EXPECT_EQ(serveur.requetes()[1].chemin, QStringLiteral("/download/versions.ini"));
    EXPECT_TRUE(boites.messages.empty());
}

TEST_F(DemarrageTest, UneSecondeInstanceEstRefuseeSansCreerLeFichier)
{
    DemarrerEnSecondeInstance();

    EXPECT_EQ(texte, kRefus);
    EXPECT_EQ(lignes, QStringList({QString(), QString()}));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image, imageExclamation);
    EXPECT_FALSE(iniPendantLeMessage);
    // The end comes after "&Ok", and nothing of the start-up runs past it.
    EXPECT_EQ(fin.appels, 1);
    EXPECT_EQ(journal, std::vector<QString>({QStringLiteral("message"), QStringLiteral("ok")}));
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_FALSE(shell::EcranPrincipal().estCharge());
    EXPECT_TRUE(serveur.requetes().empty());
    EXPECT_EQ(basvoPrincipal::gVersion, QStringLiteral("Ver 1.0.9 du : 09-10-2013"));
}

TEST_F(DemarrageTest, LesReglagesSontLusAvantLeRefusEtAvecLHorlogeDuProgramme)
{
    // A settings file from the build before this one: its notice is due at the first reading,
    // which comes before the instance test. The program's clock says 2013.
    HorlogeFixeEnPlace horloge(QDateTime(QDate(2013, 12, 31), QTime(23, 0)));
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Tarvik]\r\nVersion=20131004-09h00\r\nMAJ=auto\r\n");
    }
    DemarrerEnSecondeInstance();

    EXPECT_EQ(journal, std::vector<QString>({QStringLiteral("boite"), QStringLiteral("message"), QStringLiteral("ok")}));
    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_TRUE(boites.messages[0].texte.contains(QStringLiteral(" à partir du 01/01/2014")))
        << boites.messages[0].texte.toStdString();
    EXPECT_EQ(texte, kRefus);
    EXPECT_EQ(contenuIni(), QByteArray("[Tarvik]\nVersion=20131004-09h00\nMAJ=manuel\nRETRAITE=oui\n"));
    EXPECT_EQ(fin.appels, 1);
}

} // namespace
