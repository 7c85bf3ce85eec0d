/*
 * Tests of SessionInternet against a local HTTP server, covering probes, downloads and how both
 * are refused. The fixture changes the shared limits returned by platform::limitesReseau() before
 * each test and restores them afterwards, because that object outlives any one test. The tests
 * check which addresses are ever requested, that the size cap and both delays end a call early,
 * and that a failed download leaves no file, not even an older copy. They also check that a
 * download never writes through a link and that redirects are followed only to http addresses.
 */
#include "platform/Reseau.h"
#include "tests/common/PicMemoire.h"
#include "tests/common/ServeurHttpLocal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::SessionInternet;

namespace {

class ReseauTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied before any change so that TearDown can put back every field, including
        // delaiSessionMs, which only one test sets.
        ancien = platform::limitesReseau();
        platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiReponseMs;
        // With a cap of 1000 bytes, a 1000-byte body is accepted and a 1001-byte body is refused.
        platform::limitesReseau().tailleMax = 1000;
        ASSERT_TRUE(serveur.enEcoute());
        ASSERT_TRUE(dossier.isValid());
    }
    void TearDown() override { platform::limitesReseau() = ancien; }

    QString fichier() const { return dossier.filePath(QStringLiteral("Tempo.net")); }
    static QByteArray contenu(const QString& chemin)
    {
        QFile f(chemin);
        // A missing file reads as "<absent>", so a failed comparison shows that the file is gone
        // rather than empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }

    platform::LimitesReseau ancien;
    ServeurHttpLocal serveur;
    QTemporaryDir dossier;
};

TEST_F(ReseauTest, SondeVraieDesQueLeServeurRepondQuelQueSoitLeStatut)
{
    serveur.definir(QStringLiteral("/"), {200, "accueil"});
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    // A page that does not exist is still an answer from a reachable server.
    EXPECT_TRUE(session.Sonder(serveur.adresse() + QStringLiteral("/nulle-part")));
    ASSERT_EQ(serveur.requetes().size(), 2u);
    // The name given to the session is sent as the agent of each request.
    EXPECT_EQ(serveur.requetes()[0].agent, QByteArray("Tarvik"));
}

TEST_F(ReseauTest, SondeFausseSansServeurOuSansReponse)
{
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Sonder(ServeurHttpLocal::AdresseRefusee() + QStringLiteral("/")));

    // The third field makes the server stay silent. The probe must then give up at the short
    // delay, well under half the normal reply delay.
    serveur.definir(QStringLiteral("/"), {200, "", true});
    platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiMuetMs;
    QElapsedTimer duree;
    duree.start();
    EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
}

TEST_F(ReseauTest, SeulesLesAdressesHttpSontDemandees)
{
    SessionInternet session(QStringLiteral("Tarvik"));
    const QString port = serveur.adresse().section(QLatin1Char(':'), 2);
    for (const QString& a : {QStringLiteral("ftp://127.0.0.1:%1/").arg(port), QStringLiteral("file:///etc/hostname"),
                             QStringLiteral("127.0.0.1:%1").arg(port), QString()}) {
        EXPECT_FALSE(session.Sonder(a)) << a.toStdString();
        EXPECT_FALSE(session.Telecharger(a, fichier())) << a.toStdString();
    }
    // None of these addresses may reach the server, not even the one with a missing scheme that
    // names the right host and port.
    EXPECT_TRUE(serveur.requetes().empty());
}

TEST_F(ReseauTest, TelechargementReussiEcritLeCorpsEntier)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n" + QByteArray(900, 'x');
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    // The old copy is longer than the new body. Getting exactly the new body back shows the old
    // file is replaced, not overwritten over its start with the old tail left behind.
    QFile ancien(fichier());
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write("ancienne copie, plus longue que la nouvelle ........................................"
                 "...................................................................................."
                 "...................................................................................."
                 "...................................................................................."
                 "....................................................................................");
    ancien.close();

    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_EQ(contenu(fichier()), corps);
}

TEST_F(ReseauTest, TelechargementALaLimiteExacteAccepte)
{
    for (bool sansLongueur : {false, true}) {
        // The fourth field leaves out the announced length. The 1000-byte cap must then be checked
        // on the bytes as they arrive, and it must accept exactly 1000 in both cases.
        serveur.definir(QStringLiteral("/v.ini"), {200, QByteArray(1000, 'a'), false, sansLongueur});
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << sansLongueur;
        EXPECT_EQ(contenu(fichier()).size(), 1000) << sansLongueur;
    }
}

TEST_F(ReseauTest, TelechargementEchoueNeLaissePasDeFichier)
{
    struct Cas {
        const char* nom;
        ServeurHttpLocal::Reponse reponse;
        bool refuse;
    };
    const std::vector<Cas> cas = {
        {"404", {404, "absent"}, false},
        {"500", {500, "panne"}, false},
        {"port ferme", {}, true},
        {"serveur muet", {200, "", true}, false},
        {"trop gros annonce", {200, QByteArray(1001, 'z')}, false},
        {"trop gros sans longueur", {200, QByteArray(200000, 'z'), false, true}, false},
    };
    for (const Cas& c : cas) {
        // A copy left by an earlier run must not pass for the new download.
        QFile reste(fichier());
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("[Tarvik]\nVersion=29991231-23h59\n");
        reste.close();

        serveur.definir(QStringLiteral("/v.ini"), c.reponse);
        const QString base = c.refuse ? ServeurHttpLocal::AdresseRefusee() : serveur.adresse();
        // The silent server gets the short delay. Every case must still fail in under half the
        // normal reply delay.
        platform::limitesReseau().delaiMs =
            c.reponse.muet ? ServeurHttpLocal::kDelaiMuetMs : ServeurHttpLocal::kDelaiReponseMs;
        SessionInternet session(QStringLiteral("Tarvik"));
        QElapsedTimer duree;
        duree.start();
        EXPECT_FALSE(session.Telecharger(base + QStringLiteral("/v.ini"), fichier())) << c.nom;
        // Given up at once, not at the time-out of an answering server.
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        // The copy written before the call must be gone after the failure, not kept.
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
    }
}

TEST_F(ReseauTest, ServeurSansFinCoupeAuPlafondOuAuDelaiSansRienGarder)
{
    using H = ServeurHttpLocal::Hostile;
    // The cap is raised to 64 KiB. The memory rise is then held under 10 MiB, so a hostile server
    // cannot make the session keep what it streams.
    platform::limitesReseau().tailleMax = 64 * 1024;
    struct Cas {
        const char* nom;
        H hostile;
    };
    // The flood is cut as soon as the cap is passed, long before the delay; the others at a
    // short delay. Either way the call, teardown included, ends long before a long delay.
    const std::vector<Cas> cas = {
        {"flot de morceaux", H::FlotMorceaux},
        {"goutte a goutte", H::Goutte},
        {"en-tetes sans fin", H::EntetesSansFin},
        {"100 Continue sans fin", H::ContinueSansFin},
    };
    for (const Cas& c : cas) {
        platform::limitesReseau().delaiMs =
            c.hostile == H::FlotMorceaux ? ServeurHttpLocal::kDelaiReponseMs : ServeurHttpLocal::kDelaiMuetMs;
        // The fifth field chooses how the server misbehaves, with no body of its own.
        serveur.definir(QStringLiteral("/v.ini"), {200, {}, false, false, c.hostile});
        QFile reste(fichier());
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("[Tarvik]\nVersion=29991231-23h59\n");
        reste.close();

        PicMemoire pic;
        QElapsedTimer duree;
        duree.start();
        {
            // The session lives in its own block, so the time of its destruction is counted in the
            // measured duration.
            SessionInternet session(QStringLiteral("Tarvik"));
            EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << c.nom;
        }
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        // Memory is checked only where PicMemoire can measure a peak.
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 10 * 1024) << c.nom;
        }
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
    }
}

TEST_F(ReseauTest, LesRequetesDUneSessionPartagentUnDelai)
{
    // Each request alone could wait long; the session's short delay ends all three.
    platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiReponseMs;
    // delaiSessionMs bounds the whole session: three silent probes together must end before half
    // of one request's delay.
    platform::limitesReseau().delaiSessionMs = ServeurHttpLocal::kDelaiMuetMs;
    serveur.definir(QStringLiteral("/"), {200, "", true});
    QElapsedTimer duree;
    duree.start();
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
}

TEST_F(ReseauTest, LeTelechargementNEcritJamaisAtraversUnLien)
{
    serveur.definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\nVersion=20140101-10h00\n"});
    const QString cible = dossier.filePath(QStringLiteral("ailleurs"));
    // Tempo.net is made a link to a file that does not exist. The download must replace the link
    // with a regular file and must never create the link's target.
    ASSERT_TRUE(QFile::link(cible, fichier()));
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_FALSE(QFileInfo(fichier()).isSymLink());
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_EQ(contenu(fichier()), QByteArray("[Tarvik]\nVersion=20140101-10h00\n"));
}

TEST_F(ReseauTest, RedirectionSuivieEtCorpsEnMorceaux)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\nInfos=en morceaux\r\n";
    // The sixth field sends the body in pieces and the seventh sets the redirect target. /ancien
    // leads to /v.ini, while /boucle points to itself, /nulle-part has no target and /fichier
    // points to a file address. Each of those three must fail and leave no file.
    serveur.definir(QStringLiteral("/v.ini"), {200, corps, false, false, {}, true});
    serveur.definir(QStringLiteral("/ancien"), {301, "", false, false, {}, false, "/v.ini"});
    serveur.definir(QStringLiteral("/boucle"), {302, "", false, false, {}, false, "/boucle"});
    serveur.definir(QStringLiteral("/nulle-part"), {301, ""});
    serveur.definir(QStringLiteral("/fichier"), {301, "", false, false, {}, false, "file:///etc/hostname"});
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/ancien"), fichier()));
    EXPECT_EQ(contenu(fichier()), corps);
    for (const char* chemin : {"/boucle", "/nulle-part", "/fichier"}) {
        EXPECT_FALSE(session.Telecharger(serveur.adresse() + QLatin1String(chemin), fichier())) << chemin;
        EXPECT_FALSE(QFile::exists(fichier())) << chemin;
    }
}

} // namespace
