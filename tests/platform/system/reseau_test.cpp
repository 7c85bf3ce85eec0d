// The session's side of the update check's HTTP: the network helper started for each request,
// its answer read, and the helper ended at the request's deadline with whatever it started. The
// real helper beside this test program, and stand-ins (shell scripts) that misbehave.
#include "platform/system/Reseau.h"
#include "tests/common/PicMemoire.h"
#include "tests/common/Processus.h"
#include "tests/common/ServeurHttpLocal.h"
#include "tests/support/AideReseauScriptee.h"
#include "tests/support/Substitution.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>

using platform::SessionInternet;

namespace {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien = platform::limitesReseau();
        platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiReponseMs;
        platform::limitesReseau().tailleMax = 1000;
        ASSERT_TRUE(serveur.enEcoute());
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override { platform::limitesReseau() = ancien; }

    QString fichier() const { return dossier.filePath(QStringLiteral("Tempo.net")); }
    static QByteArray contenu(const QString& chemin)
    {
        QFile f(chemin);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // A copy left by an earlier run, which must never pass for a new download.
    void copieAncienne() const
    {
        QFile f(fichier());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Tarvik]\nVersion=29991231-23h59\n");
    }
    // A stand-in for the helper that runs `script`, in place for as long as the object lives.
    std::unique_ptr<essais::AideReseauScriptee> aide(const QByteArray& script)
    {
        return std::make_unique<essais::AideReseauScriptee>(dossier.filePath(QStringLiteral("aide-%1").arg(++aides)), script);
    }

    platform::LimitesReseau ancien;
    ServeurHttpLocal serveur;
    QTemporaryDir dossier;
    int aides = 0;
};

qint64 lirePid(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLongLong() : 0;
}

TEST_F(SessionTest, LAideACoteDuProgrammeSondeEtTelecharge)
{
    EXPECT_EQ(QFileInfo(platform::CheminAideReseau()).fileName(), QStringLiteral("tarvik-reseau"));
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n" + QByteArray(900, 'x');
    serveur.definir(QStringLiteral("/"), {200, "accueil"});
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    serveur.definir(QStringLiteral("/ancien"), {301, "", false, false, {}, false, "/v.ini"});
    QFile ancienneCopie(fichier());
    ASSERT_TRUE(ancienneCopie.open(QIODevice::WriteOnly));
    ancienneCopie.write(QByteArray(5000, '.'));
    ancienneCopie.close();

    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_FALSE(session.Sonder(ServeurHttpLocal::AdresseRefusee() + QStringLiteral("/")));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/ancien"), fichier()));
    EXPECT_EQ(contenu(fichier()), corps);
    ASSERT_EQ(serveur.requetes().size(), 3u);
    EXPECT_EQ(serveur.requetes()[0].agent, QByteArray("Tarvik"));
}

TEST_F(SessionTest, TelechargementEchoueNeLaissePasDeFichier)
{
    serveur.definir(QStringLiteral("/v.ini"), {404, "absent"});
    copieAncienne();
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_FALSE(QFile::exists(fichier()));
}

TEST_F(SessionTest, LeTelechargementNEcritJamaisAtraversUnLien)
{
    serveur.definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\nVersion=20140101-10h00\n"});
    const QString cible = dossier.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QFile::link(cible, fichier()));
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_FALSE(QFileInfo(fichier()).isSymLink());
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_EQ(contenu(fichier()), QByteArray("[Tarvik]\nVersion=20140101-10h00\n"));
}

// Only a web address is handed to the helper: nothing else is even started.
TEST_F(SessionTest, SeulesLesAdressesWebSontDemandees)
{
    const QString temoin = dossier.filePath(QStringLiteral("lancee"));
    const auto enPlace = aide("touch '" + QFile::encodeName(temoin) + "'");
    SessionInternet session(QStringLiteral("Tarvik"));
    const QString port = serveur.adresse().section(QLatin1Char(':'), 2);
    for (const QString& a : {QStringLiteral("ftp://127.0.0.1:%1/").arg(port), QStringLiteral("file:///etc/hostname"),
                             QStringLiteral("127.0.0.1:%1").arg(port), QString()}) {
        EXPECT_FALSE(session.Sonder(a)) << a.toStdString();
        EXPECT_FALSE(session.Telecharger(a, fichier())) << a.toStdString();
    }
    EXPECT_FALSE(QFile::exists(temoin));
}

TEST_F(SessionTest, LesRequetesDUneSessionPartagentUnDelai)
{
    // Each request alone could wait long; the session's short delay ends all three.
    platform::limitesReseau().delaiSessionMs = ServeurHttpLocal::kDelaiMuetMs;
    serveur.definir(QStringLiteral("/"), {200, "", true});
    QElapsedTimer duree;
    duree.start();
    SessionInternet session(QStringLiteral("Tarvik"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
}

// A helper that is missing, or that the system cannot start: nothing is asked, nothing is written.
TEST_F(SessionTest, SansAideRienNEstDemande)
{
    serveur.definir(QStringLiteral("/"), {200, "accueil"});
    serveur.definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\n"});
    const QString invalide = dossier.filePath(QStringLiteral("invalide"));
    QFile f(invalide);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/nulle/part\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& aide : {dossier.filePath(QStringLiteral("absente")), invalide}) {
        copieAncienne();
        const essais::Substitution<QString> enPlace(platform::setAideReseau, aide);
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
        EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
        EXPECT_FALSE(QFile::exists(fichier()));
    }
    EXPECT_TRUE(serveur.requetes().empty());
}

// What the helper says counts only when it is an answer, whole, and the helper ended as one that
// has answered: a helper that crashes, fails, is cut short or writes anything else gives no file.
TEST_F(SessionTest, UneReponseMalFormeeNeDonneRien)
{
    platform::limitesReseau().delaiMs = 5000;
    struct Cas {
        const char* nom;
        QByteArray script;
    };
    const std::vector<Cas> telechargements = {
        {"corps plus court qu'annonce", "printf 'corps 5\\nabc'"},
        {"corps plus long qu'annonce", "printf 'corps 3\\nabcdef'"},
        {"longueur illisible", "printf 'corps x\\nabc'"},
        {"longueur negative", "printf 'corps -1\\n'"},
        {"longueur signee", "printf 'corps +3\\nabc'"},
        {"ligne sans fin", "printf 'corps 3'"},
        {"autre reponse", "printf 'oui\\n'"},
        {"rien", "true"},
        {"au-dela du plafond", "printf 'corps 1001\\n'; head -c 1001 /dev/zero"},
        {"six redirections", "printf 'suite\\nsuite\\nsuite\\nsuite\\nsuite\\nsuite\\ncorps 3\\nabc'"},
        {"en echec apres sa reponse", "printf 'corps 3\\nabc'; exit 1"},
        {"plantee apres sa reponse", "printf 'corps 3\\nabc'; kill -SEGV $$"},
        {"tuee apres sa reponse", "printf 'corps 3\\nabc'; kill -KILL $$"},
        {"un flot sans fin", "exec yes"},
    };
    for (const Cas& c : telechargements) {
        copieAncienne();
        const auto enPlace = aide(c.script);
        PicMemoire pic;
        QElapsedTimer duree;
        duree.start();
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << c.nom;
        EXPECT_LT(duree.elapsed(), 4000) << c.nom;
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 4 * 1024) << c.nom;
        }
    }
    const std::vector<Cas> sondes = {
        {"non", "printf 'non\\n'"},
        {"oui et plus", "printf 'oui\\nx'"},
        {"oui sans fin de ligne", "printf 'oui'"},
        {"oui puis plantee", "printf 'oui\\n'; kill -SEGV $$"},
    };
    for (const Cas& c : sondes) {
        const auto enPlace = aide(c.script);
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/"))) << c.nom;
    }

    // The same answers, well formed, are taken.
    {
        const auto enPlace = aide("printf 'suite\\nsuite\\ncorps 3\\nabc'");
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
        EXPECT_EQ(contenu(fichier()), QByteArray("abc"));
    }
    const auto oui = aide("printf 'oui\\n'");
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
}

// At the request's deadline the helper is ended, and so is whatever it started, a busy loop
// included: nothing of the request runs on.
TEST_F(SessionTest, AuDelaiLAideEtCeQuElleALanceSontArretes)
{
    platform::limitesReseau().delaiMs = 300;
    const QString enfant = dossier.filePath(QStringLiteral("enfant"));
    const QString aideLancee = dossier.filePath(QStringLiteral("aide"));
    const auto enPlace = aide("sh -c 'while :; do :; done' & echo $! > '" + QFile::encodeName(enfant) + "'\n"
                              "echo $$ > '" + QFile::encodeName(aideLancee) + "'\n"
                              "exec sleep 60");
    QElapsedTimer duree;
    duree.start();
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), 3000);
    const qint64 pidEnfant = lirePid(enfant);
    const qint64 pidAide = lirePid(aideLancee);
    ASSERT_GT(pidEnfant, 0);
    ASSERT_GT(pidAide, 0);
    EXPECT_FALSE(EnVie(pidAide));
    // The busy loop's parent is gone: the system reaps it, soon.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !EnVie(pidEnfant); }, 2000));
    if (EnVie(pidEnfant))
        ::kill(static_cast<pid_t>(pidEnfant), SIGKILL);
}

// Each redirect that the helper follows is a request of its own: its delay starts again, within
// the session's.
TEST_F(SessionTest, ChaqueRedirectionAUnDelaiASoi)
{
    platform::limitesReseau().delaiMs = 1200;
    const QByteArray script = "sleep 0.6; printf 'suite\\n'; sleep 0.6; printf 'suite\\n'; sleep 0.6; "
                              "printf 'corps 3\\nabc'";
    {
        const auto enPlace = aide(script);
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    }
    // The session's delay ends it all the same.
    platform::limitesReseau().delaiSessionMs = 1000;
    const auto enPlace = aide(script);
    QElapsedTimer duree;
    duree.start();
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_LT(duree.elapsed(), 1600);
    EXPECT_FALSE(QFile::exists(fichier()));
}

} // namespace
