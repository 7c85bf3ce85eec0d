/*
 * Drives MiseAJour end to end against a local HTTP server: the probe request, the download of the
 * versions file into a temporary copy, the comparison of stamps, the offer box and the opening of
 * the page. The fixture points the two address environment variables at the server and tightens
 * the shared network limits, then restores them afterwards. Other tests swap in a system proxy, a
 * scripted network helper or a hostile server. They check that each failure ends the check without
 * a message, without an opened page and without the copy left in the program folder.
 * EstPlusAncienne and the address settings are also checked on their own.
 */
#include "platform/system/Reseau.h"
#include "tests/common/PicMemoire.h"
#include "tests/common/ProxyDansLEnvironnement.h"
#include "tests/common/ServeurHttpLocal.h"
#include "tests/support/AideReseauScriptee.h"
#include "tests/update/EnvironnementMAJ.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace basMiseAJour;

namespace {

// The path that the check appends to the server address; it must match kCheminVersions.
const QString kVersions = QStringLiteral("/download/versions.ini");
// The probe page served by the fixture, so the probe can succeed before the download.
const QString kSonde = QStringLiteral("/sonde");

// Expected offer text: the lines that texteOffre joins with CRLF, with the installed stamp taken
// from gVersionIni.
QString offre(const char* locale, const char* publiee, const char* infos)
{
    return QStringLiteral("Vous disposez actuellement de la version : ") + QString::fromUtf8(locale)
        + QStringLiteral("\r\n\r\nUne nouvelle version du logiciel est disponible :\r\n"
                         "Il s'agit de la version ")
        + QString::fromUtf8(publiee) + QStringLiteral("\r\n\r\nLes nouveautés de cette version :\r\n")
        + QString::fromUtf8(infos) + QStringLiteral("\r\n\r\nSouhaitez-vous télécharger cette nouvelle version ?");
}

class VerificationTest : public EnvironnementMAJ {
protected:
    void SetUp() override
    {
        EnvironnementMAJ::SetUp();
        // Fails the test early when the local server could not listen.
        ASSERT_TRUE(serveur.enEcoute());
        // limitesReseau() returns shared, assignable state. The copy is put back in TearDown so
        // that one test's limits do not reach the next.
        limites = platform::limitesReseau();
        platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiReponseMs;
        // With a 4096-byte limit, a versions file past that size counts as a failed download.
        platform::limitesReseau().tailleMax = 4096;
        serveur.definir(kSonde, {200, "accueil"});
        // Both addresses are read from the environment on each call, so setting them here is
        // enough; without the probe variable, AdresseSonde would derive the probe from the server.
        qputenv("TARVIK_UPDATE_SERVER", serveur.adresse().toUtf8());
        qputenv("TARVIK_PROBE_URL", (serveur.adresse() + kSonde).toUtf8());
    }
    void TearDown() override
    {
        // Unset so that tests outside this fixture see only the build defaults.
        qunsetenv("TARVIK_UPDATE_SERVER");
        qunsetenv("TARVIK_PROBE_URL");
        platform::limitesReseau() = limites;
        EnvironnementMAJ::TearDown();
    }

    void publier(const QByteArray& versions) { serveur.definir(kVersions, {200, versions}); }
    // Writes a settings file whose Version is the installed stamp and whose MAJ mode is the one
    // given.
    void installe(const QByteArray& version, const QByteArray& maj = "auto")
    {
        ecrireIni("[tarvik]\nVersion=" + version + "\nMAJ=" + maj + "\nInfos=x\n");
    }
    // The request paths that the server received, in order of arrival.
    std::vector<QString> chemins() const
    {
        std::vector<QString> c;
        for (const auto& r : serveur.requetes())
            c.push_back(r.chemin);
        return c;
    }
    // True when the downloaded copy was not removed from the program folder.
    bool copieRestante() const { return QFile::exists(dossier.filePath(QStringLiteral("Tempo.net"))); }

    ServeurHttpLocal serveur;
    platform::LimitesReseau limites;
};

// With no settings file the installed stamp is "0", which sorts before any published stamp.
// Answering No leaves the page unopened.
TEST_F(VerificationTest, SansFichierDeReglagesToutEstPlusRecentQueZero)
{
    publier("[Tarvik]\r\nVersion=20140101-10h00\r\nInfos=Nouveaux exercices\r\nURL=http://127.0.0.1/dl\r\n");
    boites.reponsesMessages = {platform::vbNo};
    MiseAJour(QStringLiteral("auto"));

    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(boites.messages[0].texte, offre("0", "20140101-10h00", "Nouveaux exercices"));
    EXPECT_EQ(boites.messages[0].boutons, platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton1);
    EXPECT_EQ(boites.messages[0].titre, QStringLiteral("Tarvik"));
    EXPECT_TRUE(ouvreur.ouvertures.empty());
    // One probe, then one download, in that order.
    EXPECT_EQ(chemins(), (std::vector<QString>{kSonde, kVersions}));
    // Each request carries the program title that MiseAJour gives the session.
    for (const auto& r : serveur.requetes())
        EXPECT_EQ(r.agent, QByteArray("Tarvik"));
    EXPECT_FALSE(copieRestante());
}

// Yes opens the published address and then shows the reminder box.
TEST_F(VerificationTest, OuiOuvreLaPageEtAvertit)
{
    installe("20131009-09h00");
    // The section and keys in another case, a stamp longer than 14 characters shown whole.
    publier("[TARVIK]\nversion=20140315-08h30-beta2\ninfos=Corrections\nurl=https://127.0.0.1/t?f=1&g=2\n");
    boites.reponsesMessages = {platform::vbYes};
    MiseAJour(QStringLiteral("auto"));

    ASSERT_EQ(boites.messages.size(), 2u);
    EXPECT_EQ(boites.messages[0].texte, offre("20131009-09h00", "20140315-08h30-beta2", "Corrections"));
    ASSERT_EQ(ouvreur.ouvertures.size(), 1u);
    EXPECT_EQ(ouvreur.ouvertures[0], QUrl(QStringLiteral("https://127.0.0.1/t?f=1&g=2")));
    EXPECT_EQ(boites.messages[1].texte,
              QStringLiteral("Attention, pensez à fermer l'application quand vous exécuterez le setup"));
    EXPECT_EQ(boites.messages[1].boutons, platform::vbOKOnly + platform::vbInformation);
    EXPECT_EQ(boites.messages[1].titre, QStringLiteral("Quillfern - Avertissement"));
    EXPECT_FALSE(copieRestante());
}

// None of these files gives a newer stamp, so no box shows. The probe and the download still
// happen, two requests each round, and the copy is removed. For example,
// "20131009-09H00-correctif" cut to 14 characters equals the installed stamp under
// case-insensitive collation.
TEST_F(VerificationTest, RienQuandLaVersionPublieeNEstPasPlusRecente)
{
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"memes 14 caracteres, autre casse", "[Tarvik]\nVersion=20131009-09H00-correctif\nURL=http://127.0.0.1/\n"},
        {"plus ancienne", "[Tarvik]\nVersion=20120101-00h00\nURL=http://127.0.0.1/\n"},
        {"Version vide", "[Tarvik]\nVersion=\nURL=http://127.0.0.1/\n"},
        {"Version absente", "[Tarvik]\nInfos=rien\nURL=http://127.0.0.1/\n"},
        {"section absente", "[Autre]\nVersion=20991231-23h59\nURL=http://127.0.0.1/\n"},
        {"fichier vide", ""},
        {"octets au hasard", QByteArray("\x00\xFF[\n=\r\r\n\xEF\xBB", 10)},
    };
    for (const auto& [nom, versions] : cas) {
        installe("20131009-09h00");
        publier(versions);
        // Counted before the call, because the server's request list grows across rounds.
        const size_t avant = serveur.requetes().size();
        MiseAJour(QStringLiteral("auto"));
        EXPECT_TRUE(boites.messages.empty()) << nom;
        EXPECT_EQ(serveur.requetes().size(), avant + 2) << nom;
        EXPECT_FALSE(copieRestante()) << nom;
    }
}

// Failed downloads: an error status, a server that never answers, a body over the 4096-byte limit
// with and without a length header, and last, nothing listening at the server address.
TEST_F(VerificationTest, EchecsDuTelechargementSilencieux)
{
    const std::vector<std::pair<const char*, ServeurHttpLocal::Reponse>> cas = {
        {"404", {404, "[Tarvik]\nVersion=20991231-23h59\n"}},
        {"muet", {200, "", true}},
        {"trop gros", {200, "[Tarvik]\nVersion=20991231-23h59\n" + QByteArray(5000, ';')}},
        {"trop gros sans longueur", {200, "[Tarvik]\nVersion=20991231-23h59\n" + QByteArray(200000, ';'), false, true}},
    };
    for (const auto& [nom, reponse] : cas) {
        serveur.definir(kVersions, reponse);
        platform::limitesReseau().delaiMs = reponse.muet ? ServeurHttpLocal::kDelaiMuetMs : ServeurHttpLocal::kDelaiReponseMs;
        MiseAJour(QStringLiteral("auto"));
        EXPECT_TRUE(boites.messages.empty()) << nom;
        EXPECT_FALSE(copieRestante()) << nom;
    }
    // A server address on which nothing listens.
    publier("[Tarvik]\nVersion=20991231-23h59\n");
    // The probe still reaches the fixture's probe page; only the download address is refused.
    qputenv("TARVIK_UPDATE_SERVER", ServeurHttpLocal::AdresseRefusee().toUtf8());
    MiseAJour(QStringLiteral("auto"));
    EXPECT_TRUE(boites.messages.empty());
}

// A versions file cut short would make an offer with a page address cut short too.
TEST_F(VerificationTest, FichierDesVersionsCoupeOuMalDelimitePasDOffre)
{
    const QByteArray versions = "[Tarvik]\r\nVersion=20991231-23h59\r\nURL=http://127.0.0.1/page-complete\r\n";
    const QByteArray coupe = versions.left(versions.indexOf("page"));
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    const QByteArray longueur = QByteArray::number(versions.size());
    // Each case gives the raw reply and a flag that is true for the cases named as cut and false
    // for those named as closed. The cases are: two conflicting Content-Length headers, no length,
    // a length the body never reaches, chunks without the closing zero chunk, and a chunk size of
    // 7fffffffffffffff after the first chunk.
    const std::vector<std::tuple<const char*, QByteArray, bool>> cas = {
        {"deux longueurs", ok + "Content-Length: " + QByteArray::number(coupe.size()) + "\r\nContent-Length: "
                               + longueur + "\r\n\r\n" + versions, false},
        {"sans longueur, coupee", ok + "Connection: close\r\n\r\n" + coupe, true},
        {"longueur non atteinte", ok + "Content-Length: " + longueur + "\r\n\r\n" + coupe, true},
        // The chunks so far are a whole file on their own, with a page address cut short.
        {"morceaux sans le dernier, fermee", ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(coupe.size(), 16)
                                                 + "\r\n" + coupe + "\r\n", false},
        {"morceaux sans le dernier, coupee", ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(coupe.size(), 16)
                                                 + "\r\n" + coupe + "\r\n", true},
        {"morceaux, taille maximale", ok + "Transfer-Encoding: chunked\r\n\r\n"
                                          + QByteArray::number(coupe.size(), 16) + "\r\n" + coupe
                                          + "\r\n7fffffffffffffff\r\n" + versions, false},
    };
    for (const auto& [nom, brut, reinitialiser] : cas) {
        installe("20131009-09h00");
        // The raw reply and the cut flag are given; the other fields are left empty or false.
        serveur.definir(kVersions, {200, {}, false, false, {}, false, {}, brut, reinitialiser});
        // Yes is queued, so an offer made by mistake would also open the page and show up in
        // ouvreur.
        boites.reponsesMessages = {platform::vbYes};
        MiseAJour(QStringLiteral("auto"));
        EXPECT_TRUE(boites.messages.empty()) << nom;
        EXPECT_TRUE(ouvreur.ouvertures.empty()) << nom;
        EXPECT_FALSE(copieRestante()) << nom;
        // Cleared so that a failure in one round does not carry into the next round's count.
        boites.messages.clear();
    }
}

// Dynamic pages and many hosts send the file in chunks.
TEST_F(VerificationTest, FichierDesVersionsEnMorceauxOffert)
{
    installe("20131009-09h00");
    // The same kind of file, sent with chunked transfer encoding, must give the full offer.
    serveur.definir(kVersions, {200, "[Tarvik]\r\nVersion=20991231-23h59\r\nInfos=En morceaux\r\nURL=http://127.0.0.1/dl\r\n",
                                false, false, {}, true});
    boites.reponsesMessages = {platform::vbNo};
    MiseAJour(QStringLiteral("auto"));
    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(boites.messages[0].texte, offre("20131009-09h00", "20991231-23h59", "En morceaux"));
    EXPECT_FALSE(copieRestante());
}

// On a school network the check goes through the proxy that the system names: the proxy gets
// the whole address of each http page, and no tunnel.
TEST_F(VerificationTest, ParLeProxyDuSystemeLOffreSAffiche)
{
    ServeurHttpLocal proxy;
    ASSERT_TRUE(proxy.enEcoute());
    proxy.definir(QStringLiteral("/"), {200, "accueil"});
    proxy.definir(kVersions, {200, "[Tarvik]\r\nVersion=20991231-23h59\r\nInfos=Par le proxy\r\n"});
    // Names the second server as the system proxy for the test's duration.
    ProxyDansLEnvironnement enPlace(proxy.adresse());
    // A host under .invalid does not resolve, so the only route to it is through the proxy.
    qputenv("TARVIK_UPDATE_SERVER", "http://maj.tarvik.invalid");
    // Without a probe address the probe is the server's home page, which is why the proxy serves
    // "/".
    qunsetenv("TARVIK_PROBE_URL");
    installe("20131009-09h00");
    boites.reponsesMessages = {platform::vbNo};
    MiseAJour(QStringLiteral("auto"));

    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(boites.messages[0].texte, offre("20131009-09h00", "20991231-23h59", "Par le proxy"));
    std::vector<QByteArray> lignes;
    for (const auto& r : proxy.requetes())
        lignes.push_back(r.ligne);
    // Absolute-form request lines show that the proxy was asked for the http pages directly, with
    // no tunnel.
    EXPECT_EQ(lignes, (std::vector<QByteArray>{"GET http://maj.tarvik.invalid/ HTTP/1.1",
                                               "GET http://maj.tarvik.invalid/download/versions.ini HTTP/1.1"}));
    // Nothing went straight to the fixture's server.
    EXPECT_TRUE(serveur.requetes().empty());
    EXPECT_FALSE(copieRestante());
}

// The probe first goes to a refused address, then to a server that stays silent past the 3000 ms
// delay. Either way the check stops before any download, so the server only ever sees one probe.
TEST_F(VerificationTest, SansConnexionPasDeTelechargement)
{
    publier("[Tarvik]\nVersion=20991231-23h59\n");
    qputenv("TARVIK_PROBE_URL", (ServeurHttpLocal::AdresseRefusee() + kSonde).toUtf8());
    MiseAJour(QStringLiteral("auto"));
    // Long enough for the request to reach the silent server, whatever the load.
    serveur.definir(kSonde, {200, "", true});
    platform::limitesReseau().delaiMs = 3000;
    qputenv("TARVIK_PROBE_URL", (serveur.adresse() + kSonde).toUtf8());
    MiseAJour(QStringLiteral("auto"));
    EXPECT_EQ(chemins(), std::vector<QString>{kSonde});
    EXPECT_TRUE(boites.messages.empty());
}

// MiseAJour compares both the mode and the stored MAJ in upper case, so any spelling of manuel
// with an automatic call stops before any session exists.
TEST_F(VerificationTest, ModeManuelSansAucuneRequete)
{
    publier("[Tarvik]\nVersion=20991231-23h59\nURL=http://127.0.0.1/\n");
    for (const char* manuel : {"manuel", "MANUEL", "MaNuEl"}) {
        installe("20131009-09h00", manuel);
        MiseAJour(QStringLiteral("auto"));
        MiseAJour(QStringLiteral("AUTO"));
    }
    EXPECT_TRUE(serveur.requetes().empty());
    EXPECT_TRUE(boites.messages.empty());

    // Any other mode, or none, lets the check run.
    for (const char* autre : {"auto", "", "jamais", "manuel2"}) {
        installe("20131009-09h00", autre);
        const size_t avant = serveur.requetes().size();
        boites.reponsesMessages = {platform::vbNo};
        MiseAJour(QStringLiteral("auto"));
        // A probe and a download, then the offer.
        EXPECT_EQ(serveur.requetes().size(), avant + 2) << autre;
        EXPECT_EQ(boites.messages.size(), 1u) << autre;
        boites.messages.clear();
    }
}

// The start-up read shows the notice and writes MAJ=manuel. MiseAJour then reads the file again,
// finds manuel and returns before any request, and RETRAITE=oui keeps the notice from coming back.
TEST_F(VerificationTest, AvisDeRetraitePuisPlusDeVerification)
{
    publier("[Tarvik]\nVersion=20991231-23h59\nURL=http://127.0.0.1/\n");
    ecrireIni("[tarvik]\nVersion=20131004-09h00\nMAJ=auto\n");
    LireParametresMAJ(); // the start-up's reading shows the notice
    ASSERT_EQ(boites.messages.size(), 1u);
    MiseAJour(QStringLiteral("auto"));
    EXPECT_EQ(boites.messages.size(), 1u);
    EXPECT_TRUE(serveur.requetes().empty());
}

// OuvrirAdresseWeb refuses anything but an http or https page, and the warning comes only after a
// page has opened, so each round shows the offer alone.
TEST_F(VerificationTest, UneAdresseQuiNEstPasUnePageWebNEstPasOuverte)
{
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "calc.exe", "ftp://127.0.0.1/x",
                            "http://", "\"http://127.0.0.1/\" & calc"}) {
        installe("20131009-09h00");
        publier(QByteArray("[Tarvik]\nVersion=20991231-23h59\nURL=") + url + "\n");
        boites.reponsesMessages = {platform::vbYes};
        MiseAJour(QStringLiteral("auto"));
        EXPECT_EQ(boites.messages.size(), 1u) << url; // the offer, but no warning
        boites.messages.clear();
    }
    EXPECT_TRUE(ouvreur.ouvertures.empty());
}

// An opening that fails also skips the warning; the one attempt is still recorded.
TEST_F(VerificationTest, PasDAvertissementQuandLeNavigateurNeSOuvrePas)
{
    publier("[Tarvik]\nVersion=20991231-23h59\nURL=http://127.0.0.1/dl\n");
    ouvreur.reussite = false;
    boites.reponsesMessages = {platform::vbYes};
    MiseAJour(QStringLiteral("auto"));
    EXPECT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(ouvreur.ouvertures.size(), 1u);
}

// The network helper that crashes, is killed, fails or says anything but an answer, at the probe
// or at the download: the check ends without a word, no copy is left, and the program goes on.
TEST_F(VerificationTest, UneAideDefaillanteNeDonneNiOffreNiCopie)
{
    QTemporaryDir aides;
    ASSERT_TRUE(aides.isValid());
    const QByteArray fichier = "[Tarvik]\nVersion=20991231-23h59\nURL=http://127.0.0.1/dl\n";
    // The helper's answer starts with "corps" and the body length. The doubled backslash leaves \n
    // for printf to turn into a newline.
    const QByteArray annonce = "corps " + QByteArray::number(fichier.size()) + "\\n";
    // The cases are: killed by a signal, cut in the middle of the body it announced, a whole body
    // followed by exit status 3, and random bytes.
    const std::vector<std::pair<const char*, QByteArray>> cas = {
        {"plantee au telechargement", "kill -SEGV $$"},
        {"tuee au telechargement", "kill -KILL $$"},
        {"coupee au telechargement", "printf '" + annonce + "[Tarvik]\\nVersion=2099'"},
        {"en echec apres le fichier", "printf '" + annonce + "%s' '" + fichier + "'; exit 3"},
        {"n'importe quoi", "head -c 3000 /dev/urandom"},
    };
    // Numbers each helper so that every case installs its own script file.
    int n = 0;
    for (const auto& [nom, telechargement] : cas) {
        installe("20131009-09h00");
        publier(fichier);
        // The script answers oui to the sonder command and runs the case's command for anything
        // else.
        const essais::AideReseauScriptee enPlace(aides.filePath(QStringLiteral("aide-%1").arg(++n)),
                                                 "case \"$1\" in sonder) printf 'oui\\n' ;; *) " + telechargement + " ;; esac");
        boites.reponsesMessages = {platform::vbYes};
        MiseAJour(QStringLiteral("auto"));
        EXPECT_TRUE(boites.messages.empty()) << nom;
        EXPECT_TRUE(ouvreur.ouvertures.empty()) << nom;
        EXPECT_FALSE(copieRestante()) << nom;
    }
    // The same stand-in, answering whole, gives the offer: it is the misbehaviour that is refused.
    const essais::AideReseauScriptee enPlace(aides.filePath(QStringLiteral("aide-bonne")),
                                             "case \"$1\" in sonder) printf 'oui\\n' ;; *) printf '" + annonce + "%s' '"
                                                 + fichier + "' ;; esac");
    // No is queued, so the offer is counted without opening a page.
    boites.reponsesMessages = {platform::vbNo};
    MiseAJour(QStringLiteral("auto"));
    EXPECT_EQ(boites.messages.size(), 1u);
    EXPECT_FALSE(copieRestante());
}

// EstPlusAncienne compares only the first 14 characters, case-insensitively, with QCollator.
// "20131009-09h00" against "20131009-09h00-suite" cuts both to the same 14 characters, so it is
// false. "2013" against "20131009-09h00" is a shorter prefix and sorts first, so it is true. ""
// against "" is false.
TEST(EstPlusAncienne, ComparaisonDesQuatorzePremiersCaracteres)
{
    struct Cas {
        const char* a;
        const char* b;
        bool attendu;
    };
    const std::vector<Cas> cas = {
        {"0", "20131009-09h00", true},
        {"20131009-09h00", "20131009-09h01", true},
        {"20131009-09h01", "20131009-09h00", false},
        {"20131009-09h00", "20131010-00h00", true},
        {"20131009-09h00", "20131009-09h00", false},
        {"20131009-09h00", "20131009-09H00", false},
        {"20131009-09h00", "20131009-09h00-suite", false},
        {"20131009-09h00-zzz", "20131009-09h00-aaa", false},
        {"20131009-09h00", "", false},
        {"", "", false},
        {"", "1", true},
        {"2013", "20131009-09h00", true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(EstPlusAncienne(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.attendu) << c.a << " / " << c.b;
}

TEST_F(VerificationTest, ServeurHostileLaVerificationRendLaMainDansLeDelai)
{
    using H = ServeurHttpLocal::Hostile;
    // Each request alone could wait long; the session's short delay ends the whole check.
    platform::limitesReseau().delaiMs = ServeurHttpLocal::kDelaiReponseMs;
    // The whole session's budget must be under half of one request's delay for the time check
    // below to hold.
    platform::limitesReseau().delaiSessionMs = ServeurHttpLocal::kDelaiMuetMs;
    platform::limitesReseau().tailleMax = 64 * 1024;
    struct Cas {
        const char* nom;
        ServeurHttpLocal::Reponse sonde;
        ServeurHttpLocal::Reponse versions;
    };
    const ServeurHttpLocal::Reponse accueil{200, "accueil"};
    // The cases are: endless chunks, a reply trickled slowly, headers that never end, endless 100
    // Continue lines, silence to both requests, and a 200000-byte body with no length.
    const std::vector<Cas> cas = {
        {"flot de morceaux", accueil, {200, {}, false, false, H::FlotMorceaux}},
        {"goutte a goutte", {200, {}, false, false, H::Goutte}, {200, {}, false, false, H::Goutte}},
        {"en-tetes sans fin", {200, {}, false, false, H::EntetesSansFin}, accueil},
        {"100 Continue sans fin", accueil, {200, {}, false, false, H::ContinueSansFin}},
        {"silence aux deux requetes", {200, {}, true}, {200, {}, true}},
        {"corps sans longueur sans fin", accueil, {200, QByteArray(200000, ';'), false, true}},
    };
    for (const Cas& c : cas) {
        installe("20131009-09h00");
        serveur.definir(kSonde, c.sonde);
        serveur.definir(kVersions, c.versions);
        // PicMemoire measures how far memory rises from here, and 10 * 1024 KB bounds the rise
        // where the platform can measure it.
        PicMemoire pic;
        QElapsedTimer duree;
        duree.start();
        MiseAJour(QStringLiteral("auto"));
        // The whole check, every network object it made gone, long before one request's delay.
        EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2) << c.nom;
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 10 * 1024) << c.nom;
        }
        EXPECT_TRUE(boites.messages.empty()) << c.nom;
        EXPECT_FALSE(copieRestante()) << c.nom;
    }
}

TEST(AdressesDeMiseAJour, LEnvironnementRemplaceLesValeursDeConstruction)
{
    qputenv("TARVIK_UPDATE_SERVER", "http://127.0.0.1:8000/");
    qputenv("TARVIK_PROBE_URL", "http://127.0.0.1:9000/p");
    EXPECT_EQ(AdresseServeurMAJ(), QStringLiteral("http://127.0.0.1:8000"));
    EXPECT_EQ(AdresseSonde(), QStringLiteral("http://127.0.0.1:9000/p"));
    // Without a probe page of its own, the server's home page.
    qunsetenv("TARVIK_PROBE_URL");
    // The home-page fallback applies only when the build sets no probe default.
    if (QLatin1String(TARVIK_PROBE_URL_DEFAULT).isEmpty()) {
        EXPECT_EQ(AdresseSonde(), QStringLiteral("http://127.0.0.1:8000/"));
    }
    // This test has no fixture, so it clears the variable itself.
    qunsetenv("TARVIK_UPDATE_SERVER");
}

// With no server in the build or the environment, MiseAJour returns before any session is opened,
// even with a probe page set, and does so well within one request's delay.
TEST_F(VerificationTest, SansServeurConfigurePersonneNEstInterroge)
{
    if (!QLatin1String(TARVIK_UPDATE_SERVER_DEFAULT).isEmpty())
        GTEST_SKIP() << "this build names an update server";
    qunsetenv("TARVIK_UPDATE_SERVER");
    qunsetenv("TARVIK_PROBE_URL");
    EXPECT_EQ(AdresseServeurMAJ(), QString());
    EXPECT_EQ(AdresseSonde(), QString());
    // Even with a probe page set, nothing is asked without a server.
    qputenv("TARVIK_PROBE_URL", (serveur.adresse() + kSonde).toUtf8());
    installe("20131009-09h00");
    QElapsedTimer duree;
    duree.start();
    MiseAJour(QStringLiteral("auto"));
    EXPECT_LT(duree.elapsed(), ServeurHttpLocal::kDelaiReponseMs / 2);
    EXPECT_TRUE(serveur.requetes().empty());
    EXPECT_TRUE(boites.messages.empty());
    EXPECT_FALSE(copieRestante());
}

} // namespace
