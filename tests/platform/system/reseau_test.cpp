#include "platform/system/Reseau.h"
#include "tests/common/PicMemoire.h"
#include "tests/common/ProxyDansLEnvironnement.h"
#include "tests/common/ServeurHttpLocal.h"
#include "tests/common/ServeurInondant.h"
#include "tests/support/Substitution.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <optional>

using platform::SessionInternet;

namespace {

class ReseauTest : public ::testing::Test {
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
    EXPECT_EQ(serveur.requetes()[0].agent, QByteArray("Tarvik"));
}

TEST_F(ReseauTest, SondeFausseSansServeurOuSansReponse)
{
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Sonder(ServeurHttpLocal::AdresseRefusee() + QStringLiteral("/")));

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
    EXPECT_TRUE(serveur.requetes().empty());
}

TEST_F(ReseauTest, TelechargementReussiEcritLeCorpsEntier)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n" + QByteArray(900, 'x');
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    QFile ancienneCopie(fichier());
    ASSERT_TRUE(ancienneCopie.open(QIODevice::WriteOnly));
    ancienneCopie.write("ancienne copie, plus longue que la nouvelle ........................................"
                       "...................................................................................."
                       "...................................................................................."
                       "...................................................................................."
                       "....................................................................................");
    ancienneCopie.close();

    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_EQ(contenu(fichier()), corps);
}

TEST_F(ReseauTest, TelechargementALaLimiteExacteAccepte)
{
    serveur.definir(QStringLiteral("/v.ini"), {200, QByteArray(1000, 'a')});
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_EQ(contenu(fichier()).size(), 1000);
}

// Bodies whose end is known: a length told once, or twice the same, and met; or chunks up to the
// last one.
TEST_F(ReseauTest, CorpsDelimiteAccepte)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\nURL=http://127.0.0.1/page\r\n";
    const QByteArray longueur = QByteArray::number(corps.size());
    const QByteArray enMorceaux = "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(corps.size() - 10, 16)
        + "\r\n" + corps.left(corps.size() - 10) + "\r\na;x=\"y\"\r\n" + corps.right(10) + "\r\n0\r\n";
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"deux fois la meme longueur", "Content-Length: " + longueur + "\r\ncontent-length: " + longueur + "\r\n\r\n" + corps},
        {"la meme longueur en liste", "Content-Length: " + longueur + ", " + longueur + "\r\n\r\n" + corps},
        // An obsolete folded line continues the header above it: it is no header of its own.
        {"ligne repliee", "X-Note: a\r\n Transfer-Encoding: chunked\r\nContent-Length: " + longueur + "\r\n\r\n" + corps},
        {"blancs autour de la longueur", "Content-Length:   " + longueur + "  \r\n\r\n" + corps},
        {"en morceaux", enMorceaux + "\r\n"},
        {"en morceaux, avec une fin d'en-tetes", enMorceaux + "X-Fin: oui\r\n\r\n"},
        {"en morceaux, codage en capitales", "Transfer-Encoding: CHUNKED\r\n\r\n" + QByteArray::number(corps.size(), 16)
                                                + "\r\n" + corps + "\r\n0\r\n\r\n"},
    };
    for (const auto& [nom, reste] : cas) {
        serveur.definir(QStringLiteral("/v.ini"), {200, {}, false, false, {}, false, {}, "HTTP/1.1 200 OK\r\n" + reste});
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << nom;
        EXPECT_EQ(contenu(fichier()), corps) << nom;
    }
}

// A download counts only when the server said how long it is and all of it came: a file cut
// short would pass for a whole one and its offer open a wrong address.
TEST_F(ReseauTest, CorpsInacheveOuMalDelimiteRefuse)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20991231-23h59\r\nURL=http://127.0.0.1/page-complete\r\n";
    const QByteArray debut = corps.left(40);
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    struct Cas {
        const char* nom;
        QByteArray brut;
        bool reinitialiser;
    };
    const std::vector<Cas> cas = {
        {"deux longueurs differentes", ok + "Content-Length: 40\r\nContent-Length: " + QByteArray::number(corps.size())
                                           + "\r\n\r\n" + corps, false},
        {"deux longueurs sur une ligne", ok + "Content-Length: 40, 41\r\n\r\n" + corps, false},
        {"sans longueur, fermee", ok + "Connection: close\r\n\r\n" + corps, false},
        {"sans longueur, coupee", ok + "Connection: close\r\n\r\n" + debut, true},
        {"longueur non atteinte, fermee", ok + "Content-Length: 200\r\n\r\n" + corps, false},
        {"longueur non atteinte, coupee", ok + "Content-Length: 200\r\n\r\n" + corps, true},
        {"longueur illisible", ok + "Content-Length: 4O\r\n\r\n" + debut, false},
        {"longueur signee", ok + "Content-Length: +40\r\n\r\n" + debut, false},
        {"morceaux sans le dernier, fermee", ok + "Transfer-Encoding: chunked\r\n\r\n28\r\n" + debut + "\r\n", false},
        {"morceaux sans le dernier, coupee", ok + "Transfer-Encoding: chunked\r\n\r\n28\r\n" + debut + "\r\n", true},
        {"autre codage que morceaux", ok + "Transfer-Encoding: gzip, chunked\r\n\r\n28\r\n" + debut + "\r\n0\r\n\r\n", false},
        {"codage inconnu", ok + "Transfer-Encoding: identity\r\nContent-Length: 40\r\n\r\n" + debut, false},
        {"morceaux et longueur", ok + "Transfer-Encoding: chunked\r\nContent-Length: 40\r\n\r\n28\r\n" + debut
                                     + "\r\n0\r\n\r\n", false},
        {"taille de morceau maximale", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n[Tarv\r\n7fffffffffffffff\r\n"
                                           + corps, false},
        {"taille de morceau au-dela", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\n[Tarv\r\nffffffffffffffffff\r\n"
                                          + corps, false},
    };
    for (const Cas& c : cas) {
        QFile reste(fichier());
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("[Tarvik]\nVersion=29991231-23h59\n");
        reste.close();
        serveur.definir(QStringLiteral("/v.ini"), {200, {}, false, false, {}, false, {}, c.brut, c.reinitialiser});
        SessionInternet session(QStringLiteral("Tarvik"));
        QElapsedTimer duree;
        duree.start();
        EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << c.nom;
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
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
        {"trop gros en morceaux", {200, QByteArray(200000, 'z'), false, false, {}, true}, false},
    };
    for (const Cas& c : cas) {
        // A copy left by an earlier run must not pass for the new download.
        QFile reste(fichier());
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("[Tarvik]\nVersion=29991231-23h59\n");
        reste.close();

        serveur.definir(QStringLiteral("/v.ini"), c.reponse);
        const QString base = c.refuse ? ServeurHttpLocal::AdresseRefusee() : serveur.adresse();
        platform::limitesReseau().delaiMs =
            c.reponse.muet ? ServeurHttpLocal::kDelaiMuetMs : ServeurHttpLocal::kDelaiReponseMs;
        SessionInternet session(QStringLiteral("Tarvik"));
        QElapsedTimer duree;
        duree.start();
        EXPECT_FALSE(session.Telecharger(base + QStringLiteral("/v.ini"), fichier())) << c.nom;
        // Given up at once, not at the time-out of an answering server.
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
    }
}

TEST_F(ReseauTest, ServeurSansFinCoupeAuPlafondOuAuDelaiSansRienGarder)
{
    using H = ServeurHttpLocal::Hostile;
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
        serveur.definir(QStringLiteral("/v.ini"), {200, {}, false, false, c.hostile});
        QFile reste(fichier());
        ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
        reste.write("[Tarvik]\nVersion=29991231-23h59\n");
        reste.close();

        PicMemoire pic;
        QElapsedTimer duree;
        duree.start();
        {
            SessionInternet session(QStringLiteral("Tarvik"));
            EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << c.nom;
        }
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 10 * 1024) << c.nom;
        }
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
    }
}

// Headers without end, from the server, from a forwarding proxy, or on a connection kept open
// after a first download: the request is given up within its delay, the connection is let go at
// once (nothing goes on reading after the call) and little of the flood is kept meanwhile.
TEST_F(ReseauTest, EntetesSansFinLaConnexionEstLacheeDesLAbandon)
{
    struct Cas {
        const char* nom;
        bool parProxy;
        int telechargementsAvant; // answered whole on the same connection before the flood
    };
    const std::vector<Cas> cas = {
        {"directement", false, 0},
        {"par un proxy", true, 0},
        {"second telechargement sur une connexion gardee", false, 1},
    };
    platform::limitesReseau().delaiMs = 2000;
    for (const Cas& c : cas) {
        ServeurInondant inondant(c.telechargementsAvant);
        ASSERT_TRUE(inondant.enEcoute());
        std::optional<ProxyDansLEnvironnement> proxy;
        if (c.parProxy)
            proxy.emplace(inondant.adresse());
        // A name that only the proxy knows.
        const QString adresse = (c.parProxy ? QStringLiteral("http://maj.tarvik.invalid") : inondant.adresse())
            + QStringLiteral("/download/versions.ini");
        PicMemoire pic;
        QElapsedTimer duree;
        {
            SessionInternet session(QStringLiteral("Tarvik"));
            for (int i = 0; i < c.telechargementsAvant; ++i) {
                EXPECT_TRUE(session.Telecharger(adresse, fichier())) << c.nom;
                EXPECT_EQ(contenu(fichier()), QByteArray(ServeurInondant::kFichier)) << c.nom;
            }
            duree.start();
            EXPECT_FALSE(session.Telecharger(adresse, fichier())) << c.nom;
        }
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        EXPECT_TRUE(inondant.lache(3000)) << c.nom << ": " << inondant.envoye() << " bytes sent";
        EXPECT_EQ(inondant.connexions(), 1) << c.nom;
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 16 * 1024) << c.nom;
        }
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
    }
}

TEST_F(ReseauTest, LesRequetesDUneSessionPartagentUnDelai)
{
    // Each request alone could wait long; the session's short delay ends all three.
    platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiReponseMs;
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
    ASSERT_TRUE(QFile::link(cible, fichier()));
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_FALSE(QFileInfo(fichier()).isSymLink());
    EXPECT_FALSE(QFile::exists(cible));
    EXPECT_EQ(contenu(fichier()), QByteArray("[Tarvik]\nVersion=20140101-10h00\n"));
}

TEST_F(ReseauTest, RedirectionSuivie)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\nInfos=ailleurs\r\n";
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    serveur.definir(QStringLiteral("/ancien"), {301, "", false, false, {}, false, "/v.ini"});
    serveur.definir(QStringLiteral("/boucle"), {302, "", false, false, {}, false, "/boucle"});
    serveur.definir(QStringLiteral("/nulle-part"), {301, ""});
    serveur.definir(QStringLiteral("/fichier"), {301, "", false, false, {}, false, "file:///etc/hostname"});
    // A target with an encoded character is asked for as it is written.
    serveur.definir(QStringLiteral("/v%20ini"), {200, corps});
    serveur.definir(QStringLiteral("/encode"), {302, "", false, false, {}, false, "/v%20ini"});
    SessionInternet session(QStringLiteral("Tarvik"));
    for (const char* chemin : {"/ancien", "/encode"}) {
        ASSERT_TRUE(QFile::remove(fichier()) || !QFile::exists(fichier()));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QLatin1String(chemin), fichier())) << chemin;
        EXPECT_EQ(contenu(fichier()), corps) << chemin;
    }
    EXPECT_EQ(serveur.requetes().back().chemin.toStdString(), "/v%20ini");
    for (const char* chemin : {"/boucle", "/nulle-part", "/fichier"}) {
        EXPECT_FALSE(session.Telecharger(serveur.adresse() + QLatin1String(chemin), fichier())) << chemin;
        EXPECT_FALSE(QFile::exists(fichier())) << chemin;
    }
}

TEST_F(ReseauTest, CinqRedirectionsAuPlus)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    serveur.definir(QStringLiteral("/r0"), {200, corps});
    for (int i = 1; i <= 6; ++i) {
        serveur.definir(QStringLiteral("/r%1").arg(i),
                        {302, "", false, false, {}, false, "/r" + QByteArray::number(i - 1)});
    }
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/r5"), fichier()));
    EXPECT_EQ(contenu(fichier()), corps);
    EXPECT_FALSE(session.Telecharger(serveur.adresse() + QStringLiteral("/r6"), fichier()));
    EXPECT_FALSE(QFile::exists(fichier()));
}

// A redirect tells where to go in its headers: a body that never ends does not hold the request.
TEST_F(ReseauTest, RedirectionAuCorpsSansFinSuivieSansAttendre)
{
    using H = ServeurHttpLocal::Hostile;
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    serveur.definir(QStringLiteral("/ancien"), {301, {}, false, false, H::FlotMorceaux, false, "/v.ini"});
    QElapsedTimer duree;
    duree.start();
    {
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/ancien"), fichier()));
    }
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
    EXPECT_EQ(contenu(fichier()), corps);
}

// A school network's forwarding proxy, named by http_proxy, is asked for the whole address of
// an http page; it takes no tunnel to port 80. The server's name is one that only the proxy
// knows, so nothing reaches it but through the proxy.
TEST_F(ReseauTest, ParLeProxyDuSystemeLAdresseEntiereSansTunnel)
{
    ServeurHttpLocal proxy;
    ASSERT_TRUE(proxy.enEcoute());
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    proxy.definir(QStringLiteral("/"), {200, "accueil"});
    proxy.definir(QStringLiteral("/download/versions.ini"), {200, corps});
    ProxyDansLEnvironnement enPlace(proxy.adresse());

    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_TRUE(session.Sonder(QStringLiteral("http://maj.tarvik.invalid/")));
    EXPECT_TRUE(session.Telecharger(QStringLiteral("http://maj.tarvik.invalid:8080/download/versions.ini"), fichier()));
    EXPECT_EQ(contenu(fichier()), corps);
    ASSERT_EQ(proxy.requetes().size(), 2u);
    EXPECT_EQ(proxy.requetes()[0].ligne, QByteArray("GET http://maj.tarvik.invalid/ HTTP/1.1"));
    EXPECT_EQ(proxy.requetes()[1].ligne,
              QByteArray("GET http://maj.tarvik.invalid:8080/download/versions.ini HTTP/1.1"));
    EXPECT_EQ(proxy.requetes()[1].hote, QByteArray("maj.tarvik.invalid:8080"));
    EXPECT_EQ(proxy.requetes()[1].agent, QByteArray("Tarvik"));
    EXPECT_TRUE(serveur.requetes().empty());
}

// Where the proxy comes from: the environment as curl reads it, and only when it names none, the
// desktop's settings. An upper-case HTTP_PROXY is left aside, since a web server's scripts get it
// from a request's header.
TEST_F(ReseauTest, ProxySelonLEnvironnementSinonSelonLeBureau)
{
    ServeurHttpLocal proxy;
    ASSERT_TRUE(proxy.enEcoute());
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    proxy.definir(QStringLiteral("/v.ini"), {200, corps});
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    const QByteArray parProxy = proxy.adresse().toUtf8();
    const QByteArray sansSchema = parProxy.mid(parProxy.indexOf("//") + 2);
    struct Cas {
        const char* nom;
        std::vector<std::pair<const char*, QByteArray>> environnement;
        bool bureauDemande;
        bool parLeProxy;
    };
    const std::vector<Cas> cas = {
        {"rien dans l'environnement: le bureau", {}, true, true},
        {"http_proxy", {{"http_proxy", parProxy}}, false, true},
        {"http_proxy sans schema", {{"http_proxy", sansSchema}}, false, true},
        {"all_proxy", {{"ALL_PROXY", parProxy}}, false, true},
        {"HTTP_PROXY laisse de cote", {{"HTTP_PROXY", parProxy}}, false, false},
        {"https_proxy pour une adresse http", {{"https_proxy", parProxy}}, false, false},
        {"no_proxy", {{"http_proxy", parProxy}, {"no_proxy", "127.0.0.1"}}, false, false},
        {"NO_PROXY", {{"http_proxy", parProxy}, {"NO_PROXY", "127.0.0.1"}}, false, false},
    };
    for (const Cas& c : cas) {
        const VariablesProxy variables(c.environnement);
        std::atomic<int> demandes{0};
        const essais::Substitution<platform::ProxyDuBureau> bureau(platform::setProxyDuBureau,
                                                                   [&demandes, parProxy](const QByteArray&) {
                                                                       ++demandes;
                                                                       return parProxy;
                                                                   });
        const size_t avantProxy = proxy.requetes().size();
        const size_t avantServeur = serveur.requetes().size();
        SessionInternet session(QStringLiteral("Tarvik"));
        EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier())) << c.nom;
        EXPECT_EQ(contenu(fichier()), corps) << c.nom;
        EXPECT_EQ(demandes > 0, c.bureauDemande) << c.nom;
        EXPECT_EQ(proxy.requetes().size(), avantProxy + (c.parLeProxy ? 1 : 0)) << c.nom;
        EXPECT_EQ(serveur.requetes().size(), avantServeur + (c.parLeProxy ? 0 : 1)) << c.nom;
        if (c.parLeProxy && proxy.requetes().size() > avantProxy) {
            EXPECT_EQ(proxy.requetes().back().ligne, "GET " + serveur.adresse().toUtf8() + "/v.ini HTTP/1.1") << c.nom;
        }
    }

    // The desktop that says to go direct.
    const VariablesProxy aucune({});
    const essais::Substitution<platform::ProxyDuBureau> direct(platform::setProxyDuBureau,
                                                               [](const QByteArray&) { return QByteArray(); });
    SessionInternet session(QStringLiteral("Tarvik"));
    const size_t avantProxy = proxy.requetes().size();
    EXPECT_TRUE(session.Telecharger(serveur.adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_EQ(proxy.requetes().size(), avantProxy);
}

// An https server on loopback whose certificate the test, and only the test, trusts.
class ReseauTlsTest : public ReseauTest {
protected:
    void SetUp() override
    {
        ReseauTest::SetUp();
        QFile fichierCertificat(QStringLiteral(DOSSIER_TLS_ESSAI "/certificat.pem"));
        ASSERT_TRUE(fichierCertificat.open(QIODevice::ReadOnly));
        const QByteArray certificat = fichierCertificat.readAll();
        const QList<QSslCertificate> certificats = QSslCertificate::fromData(certificat);
        ASSERT_EQ(certificats.size(), 1);
        QFile fichierCle(QStringLiteral(DOSSIER_TLS_ESSAI "/cle.pem"));
        ASSERT_TRUE(fichierCle.open(QIODevice::ReadOnly));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(certificats[0]);
        tls.setPrivateKey(QSslKey(fichierCle.readAll(), QSsl::Rsa));
        securise = std::make_unique<ServeurHttpLocal>(tls);
        ASSERT_TRUE(securise->enEcoute());
        confiance.emplace(platform::setAutoritesEssai, certificat);
    }

    std::unique_ptr<ServeurHttpLocal> securise;
    std::optional<essais::Substitution<QByteArray>> confiance;
};

TEST_F(ReseauTlsTest, DeHttpsSuitHttpsJamaisHttp)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    securise->definir(QStringLiteral("/v.ini"), {200, corps});
    securise->definir(QStringLiteral("/vers-https"), {302, "", false, false, {}, false, "/v.ini"});
    securise->definir(QStringLiteral("/vers-http"),
                      {302, "", false, false, {}, false, (serveur.adresse() + QStringLiteral("/v.ini")).toUtf8()});
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    SessionInternet session(QStringLiteral("Tarvik"));
    for (const char* chemin : {"/v.ini", "/vers-https"}) {
        EXPECT_TRUE(session.Telecharger(securise->adresse() + QLatin1String(chemin), fichier())) << chemin;
        EXPECT_EQ(contenu(fichier()), corps) << chemin;
    }
    EXPECT_FALSE(session.Telecharger(securise->adresse() + QStringLiteral("/vers-http"), fichier()));
    EXPECT_FALSE(QFile::exists(fichier()));
    EXPECT_EQ(securise->requetes().size(), 4u);
    EXPECT_TRUE(serveur.requetes().empty());
}

// An https address goes through the proxy in a tunnel, which the proxy is asked for: the
// address's host and port, nothing of the path.
TEST_F(ReseauTlsTest, ParLeProxyHttpsDansUnTunnel)
{
    ServeurHttpLocal proxy;
    ASSERT_TRUE(proxy.enEcoute());
    securise->definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\r\nVersion=20140101-10h00\r\n"});
    const ProxyDansLEnvironnement enPlace(proxy.adresse());
    SessionInternet session(QStringLiteral("Tarvik"));
    // This proxy takes no tunnel.
    EXPECT_FALSE(session.Telecharger(securise->adresse() + QStringLiteral("/v.ini"), fichier()));
    ASSERT_EQ(proxy.requetes().size(), 1u);
    EXPECT_EQ(proxy.requetes()[0].ligne, "CONNECT " + securise->adresse().mid(8).toUtf8() + " HTTP/1.1");
    EXPECT_TRUE(securise->requetes().empty());
}

// The certificate is checked: without the test's trust, the same server is refused.
TEST_F(ReseauTlsTest, CertificatInconnuRefuse)
{
    securise->definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\r\nVersion=20140101-10h00\r\n"});
    confiance.reset();
    SessionInternet session(QStringLiteral("Tarvik"));
    EXPECT_FALSE(session.Sonder(securise->adresse() + QStringLiteral("/")));
    EXPECT_FALSE(session.Telecharger(securise->adresse() + QStringLiteral("/v.ini"), fichier()));
    EXPECT_FALSE(QFile::exists(fichier()));
}

} // namespace
