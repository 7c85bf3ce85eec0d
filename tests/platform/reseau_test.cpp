#include "platform/Reseau.h"
#include "tests/common/ServeurHttpLocal.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::SessionInternet;

namespace {

class ReseauTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ancien = platform::limitesReseau();
        platform::limitesReseau().delaiMs = 1500;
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
    QElapsedTimer duree;
    duree.start();
    EXPECT_FALSE(session.Sonder(serveur.adresse() + QStringLiteral("/")));
    EXPECT_LT(duree.elapsed(), 5000);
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
        SessionInternet session(QStringLiteral("Tarvik"));
        QElapsedTimer duree;
        duree.start();
        EXPECT_FALSE(session.Telecharger(base + QStringLiteral("/v.ini"), fichier())) << c.nom;
        EXPECT_LT(duree.elapsed(), 5000) << c.nom;
        EXPECT_FALSE(QFile::exists(fichier())) << c.nom;
    }
}

} // namespace
