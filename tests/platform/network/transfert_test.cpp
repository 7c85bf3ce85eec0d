#include "platform/network/Transfert.h"
#include "tests/common/EnFond.h"
#include "tests/common/PicMemoire.h"
#include "tests/common/ProxyDansLEnvironnement.h"
#include "tests/common/ServeurHttpLocal.h"
#include "tests/common/ServeurInondant.h"
#include "tests/support/Substitution.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <gtest/gtest.h>

#include <curl/curl.h>

#include <atomic>
#include <optional>

using platform::Transfert;

namespace {

// The library's global state, made once before the first transfer, as the helper does it.
class BibliothequeCurl : public ::testing::Environment {
public:
    void SetUp() override { curl_global_init(CURL_GLOBAL_DEFAULT); }
    void TearDown() override { curl_global_cleanup(); }
};
const auto* const kBibliotheque = ::testing::AddGlobalTestEnvironment(new BibliothequeCurl);

// A transfer's requests run in a thread of their own, as they would in the helper, while the
// test's servers answer from this one.
class ReseauTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        limites.delaiMs = ServeurHttpLocal::kDelaiReponseMs;
        limites.tailleMax = 1000;
        ASSERT_TRUE(serveur.enEcoute());
    }

    static bool sonder(Transfert& t, const QString& adresse)
    {
        return EnFond([&] { return t.Sonder(adresse.toUtf8()); });
    }
    static std::optional<QByteArray> telecharger(Transfert& t, const QString& adresse)
    {
        return EnFond([&] { return t.Telecharger(adresse.toUtf8()); });
    }

    platform::LimitesTransfert limites;
    ServeurHttpLocal serveur;
};

TEST_F(ReseauTest, SondeVraieDesQueLeServeurRepondQuelQueSoitLeStatut)
{
    serveur.definir(QStringLiteral("/"), {200, "accueil"});
    Transfert t("Tarvik", limites);
    EXPECT_TRUE(sonder(t, serveur.adresse() + QStringLiteral("/")));
    // A page that does not exist is still an answer from a reachable server.
    EXPECT_TRUE(sonder(t, serveur.adresse() + QStringLiteral("/nulle-part")));
    ASSERT_EQ(serveur.requetes().size(), 2u);
    EXPECT_EQ(serveur.requetes()[0].agent, QByteArray("Tarvik"));
}

TEST_F(ReseauTest, SondeFausseSansServeurOuSansReponse)
{
    Transfert refuse("Tarvik", limites);
    EXPECT_FALSE(sonder(refuse, ServeurHttpLocal::AdresseRefusee() + QStringLiteral("/")));

    serveur.definir(QStringLiteral("/"), {200, "", true});
    limites.delaiMs = ServeurHttpLocal::kDelaiMuetMs;
    Transfert muet("Tarvik", limites);
    QElapsedTimer duree;
    duree.start();
    EXPECT_FALSE(sonder(muet, serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
}

TEST_F(ReseauTest, SeulesLesAdressesHttpSontDemandees)
{
    Transfert t("Tarvik", limites);
    const QString port = serveur.adresse().section(QLatin1Char(':'), 2);
    for (const QString& a : {QStringLiteral("ftp://127.0.0.1:%1/").arg(port), QStringLiteral("file:///etc/hostname"),
                             QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("http:///chemin"), QString()}) {
        EXPECT_FALSE(sonder(t, a)) << a.toStdString();
        EXPECT_FALSE(telecharger(t, a)) << a.toStdString();
    }
    EXPECT_TRUE(serveur.requetes().empty());
}

TEST_F(ReseauTest, TelechargementReussiDonneLeCorpsEntier)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n" + QByteArray(900, 'x');
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    Transfert t("Tarvik", limites);
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), corps);
}

TEST_F(ReseauTest, TelechargementALaLimiteExacteAccepte)
{
    serveur.definir(QStringLiteral("/v.ini"), {200, QByteArray(1000, 'a')});
    Transfert t("Tarvik", limites);
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), QByteArray(1000, 'a'));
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
        Transfert t("Tarvik", limites);
        EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), corps) << nom;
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
        serveur.definir(QStringLiteral("/v.ini"), {200, {}, false, false, {}, false, {}, c.brut, c.reinitialiser});
        Transfert t("Tarvik", limites);
        QElapsedTimer duree;
        duree.start();
        EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), std::nullopt) << c.nom;
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
    }
}

TEST_F(ReseauTest, TelechargementEchoue)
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
        serveur.definir(QStringLiteral("/v.ini"), c.reponse);
        const QString base = c.refuse ? ServeurHttpLocal::AdresseRefusee() : serveur.adresse();
        limites.delaiMs = c.reponse.muet ? ServeurHttpLocal::kDelaiMuetMs : ServeurHttpLocal::kDelaiReponseMs;
        Transfert t("Tarvik", limites);
        QElapsedTimer duree;
        duree.start();
        EXPECT_EQ(telecharger(t, base + QStringLiteral("/v.ini")), std::nullopt) << c.nom;
        // Given up at once, not at the time-out of an answering server.
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
    }
}

TEST_F(ReseauTest, ServeurSansFinCoupeAuPlafondOuAuDelai)
{
    using H = ServeurHttpLocal::Hostile;
    limites.tailleMax = 64 * 1024;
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
        limites.delaiMs = c.hostile == H::FlotMorceaux ? ServeurHttpLocal::kDelaiReponseMs : ServeurHttpLocal::kDelaiMuetMs;
        serveur.definir(QStringLiteral("/v.ini"), {200, {}, false, false, c.hostile});
        PicMemoire pic;
        QElapsedTimer duree;
        duree.start();
        {
            Transfert t("Tarvik", limites);
            EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), std::nullopt) << c.nom;
        }
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 10 * 1024) << c.nom;
        }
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
    limites.delaiMs = 2000;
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
            Transfert t("Tarvik", limites);
            for (int i = 0; i < c.telechargementsAvant; ++i)
                EXPECT_EQ(telecharger(t, adresse), QByteArray(ServeurInondant::kFichier)) << c.nom;
            duree.start();
            EXPECT_EQ(telecharger(t, adresse), std::nullopt) << c.nom;
        }
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        EXPECT_TRUE(inondant.lache(3000)) << c.nom << ": " << inondant.envoye() << " bytes sent";
        EXPECT_EQ(inondant.connexions(), 1) << c.nom;
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 16 * 1024) << c.nom;
        }
    }
}

TEST_F(ReseauTest, LesRequetesDUnTransfertPartagentUnDelai)
{
    // Each request alone could wait long; the transfer's short delay ends all three.
    limites.delaiMs = ServeurHttpLocal::kDelaiReponseMs;
    limites.delaiTotalMs = ServeurHttpLocal::kDelaiMuetMs;
    serveur.definir(QStringLiteral("/"), {200, "", true});
    QElapsedTimer duree;
    duree.start();
    Transfert t("Tarvik", limites);
    EXPECT_FALSE(sonder(t, serveur.adresse() + QStringLiteral("/")));
    EXPECT_FALSE(sonder(t, serveur.adresse() + QStringLiteral("/")));
    EXPECT_FALSE(sonder(t, serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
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
    Transfert t("Tarvik", limites);
    int redirections = 0;
    t.surRedirection([&redirections] { ++redirections; });
    for (const char* chemin : {"/ancien", "/encode"})
        EXPECT_EQ(telecharger(t, serveur.adresse() + QLatin1String(chemin)), corps) << chemin;
    EXPECT_EQ(serveur.requetes().back().chemin.toStdString(), "/v%20ini");
    EXPECT_EQ(redirections, 2);
    for (const char* chemin : {"/boucle", "/nulle-part", "/fichier"})
        EXPECT_EQ(telecharger(t, serveur.adresse() + QLatin1String(chemin)), std::nullopt) << chemin;
}

TEST_F(ReseauTest, CinqRedirectionsAuPlus)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    serveur.definir(QStringLiteral("/r0"), {200, corps});
    for (int i = 1; i <= 6; ++i) {
        serveur.definir(QStringLiteral("/r%1").arg(i),
                        {302, "", false, false, {}, false, "/r" + QByteArray::number(i - 1)});
    }
    Transfert t("Tarvik", limites);
    int redirections = 0;
    t.surRedirection([&redirections] { ++redirections; });
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/r5")), corps);
    EXPECT_EQ(redirections, 5);
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/r6")), std::nullopt);
    EXPECT_EQ(redirections, 10);
}

// Each redirect followed is a request of its own, with a delay of its own, within the transfer's.
TEST_F(ReseauTest, ChaqueRedirectionAUnDelaiASoiDansCeluiDuTransfert)
{
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    serveur.definir(QStringLiteral("/muet"), {200, "", true});
    serveur.definir(QStringLiteral("/vers-muet"), {302, "", false, false, {}, false, "/muet"});
    // Long enough for the first server to answer whatever the load, far shorter than the whole.
    limites.delaiMs = 1000;
    limites.delaiTotalMs = 60000;
    Transfert t("Tarvik", limites);
    QElapsedTimer duree;
    duree.start();
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/vers-muet")), std::nullopt);
    EXPECT_LT(duree.elapsed(), 10000);
    ASSERT_EQ(serveur.requetes().size(), 2u);
    EXPECT_EQ(serveur.requetes()[1].chemin, QStringLiteral("/muet"));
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
        Transfert t("Tarvik", limites);
        EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/ancien")), corps);
    }
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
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

    Transfert t("Tarvik", limites);
    EXPECT_TRUE(sonder(t, QStringLiteral("http://maj.tarvik.invalid/")));
    EXPECT_EQ(telecharger(t, QStringLiteral("http://maj.tarvik.invalid:8080/download/versions.ini")), corps);
    ASSERT_EQ(proxy.requetes().size(), 2u);
    EXPECT_EQ(proxy.requetes()[0].ligne, QByteArray("GET http://maj.tarvik.invalid/ HTTP/1.1"));
    EXPECT_EQ(proxy.requetes()[1].ligne,
              QByteArray("GET http://maj.tarvik.invalid:8080/download/versions.ini HTTP/1.1"));
    EXPECT_EQ(proxy.requetes()[1].hote, QByteArray("maj.tarvik.invalid:8080"));
    EXPECT_EQ(proxy.requetes()[1].agent, QByteArray("Tarvik"));
    EXPECT_TRUE(serveur.requetes().empty());
}

// Where the proxy comes from: the environment as curl reads it, and only when that settles
// nothing, the desktop's settings. An upper-case HTTP_PROXY counts for nothing, since a web
// server's scripts get it from a request's header; no_proxy set to "*" settles it: no proxy.
TEST_F(ReseauTest, ProxySelonLEnvironnementSinonSelonLeBureau)
{
    ServeurHttpLocal proxy;
    ASSERT_TRUE(proxy.enEcoute());
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    proxy.definir(QStringLiteral("/v.ini"), {200, corps});
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    const QByteArray parProxy = proxy.adresse().toUtf8();
    const QByteArray sansSchema = parProxy.mid(parProxy.indexOf("//") + 2);
    const QByteArray nulle = ServeurHttpLocal::AdresseRefusee().toUtf8();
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
        {"HTTP_PROXY ne compte pas: le bureau", {{"HTTP_PROXY", nulle}}, true, true},
        {"https_proxy pour une adresse http", {{"https_proxy", nulle}}, false, false},
        {"no_proxy", {{"http_proxy", parProxy}, {"no_proxy", "127.0.0.1"}}, false, false},
        {"NO_PROXY", {{"http_proxy", parProxy}, {"NO_PROXY", "127.0.0.1"}}, false, false},
        {"no_proxy a *", {{"no_proxy", "*"}}, false, false},
        {"NO_PROXY a *", {{"NO_PROXY", " * "}}, false, false},
        {"no_proxy pour un autre hote: le bureau", {{"no_proxy", "ailleurs.invalid"}}, true, true},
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
        Transfert t("Tarvik", limites);
        EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), corps) << c.nom;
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
    Transfert t("Tarvik", limites);
    const size_t avantProxy = proxy.requetes().size();
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/v.ini")), corps);
    EXPECT_EQ(proxy.requetes().size(), avantProxy);
}

// The desktop's answer is asked for each request: a redirect to another host may have another
// proxy.
TEST_F(ReseauTest, LeBureauEstDemandePourChaqueRequete)
{
    const VariablesProxy aucune({});
    std::vector<QByteArray> demandes;
    const essais::Substitution<platform::ProxyDuBureau> bureau(
        platform::setProxyDuBureau, [&demandes](const QByteArray& adresse) {
            demandes.push_back(adresse);
            return QByteArray();
        });
    serveur.definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\r\n"});
    serveur.definir(QStringLiteral("/ancien"), {301, "", false, false, {}, false, "/v.ini"});
    Transfert t("Tarvik", limites);
    EXPECT_EQ(telecharger(t, serveur.adresse() + QStringLiteral("/ancien")), QByteArray("[Tarvik]\r\n"));
    EXPECT_EQ(demandes, (std::vector<QByteArray>{(serveur.adresse() + QStringLiteral("/ancien")).toUtf8(),
                                                  (serveur.adresse() + QStringLiteral("/v.ini")).toUtf8()}));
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
    Transfert t("Tarvik", limites);
    for (const char* chemin : {"/v.ini", "/vers-https"})
        EXPECT_EQ(telecharger(t, securise->adresse() + QLatin1String(chemin)), corps) << chemin;
    EXPECT_EQ(telecharger(t, securise->adresse() + QStringLiteral("/vers-http")), std::nullopt);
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
    Transfert t("Tarvik", limites);
    // This proxy takes no tunnel.
    EXPECT_EQ(telecharger(t, securise->adresse() + QStringLiteral("/v.ini")), std::nullopt);
    ASSERT_EQ(proxy.requetes().size(), 1u);
    EXPECT_EQ(proxy.requetes()[0].ligne, "CONNECT " + securise->adresse().mid(8).toUtf8() + " HTTP/1.1");
    EXPECT_TRUE(securise->requetes().empty());
}

// The certificate is checked: without the test's trust, the same server is refused.
TEST_F(ReseauTlsTest, CertificatInconnuRefuse)
{
    securise->definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\r\nVersion=20140101-10h00\r\n"});
    confiance.reset();
    Transfert t("Tarvik", limites);
    EXPECT_FALSE(sonder(t, securise->adresse() + QStringLiteral("/")));
    EXPECT_EQ(telecharger(t, securise->adresse() + QStringLiteral("/v.ini")), std::nullopt);
}

} // namespace
