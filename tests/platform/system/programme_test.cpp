// The program's folder, found from the bytes the system gives, whatever its name.
#include "platform/system/Profil.h"
#include "platform/system/Programme.h"
#include "tests/common/DossierOctets.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace platform;

namespace {

TEST(DossierProgramme, UnDossierAuNomQuiNEstPasDeLUtf8GardeSesReglages)
{
    // The helper program, copied into a folder named "café" in Latin-1 (as an archive made on
    // another system leaves it) and started through a plain link: it writes its settings file.
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const DossierOctets latin1(QFile::encodeName(base.path()) + "/caf\xE9");
    ASSERT_TRUE(latin1.cree());
    QFile original(QStringLiteral(AIDE_PLATEFORME));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(latin1.ecrire("aide", original.readAll(), 0700));
    const QString lien = base.filePath(QStringLiteral("aide"));
    ASSERT_EQ(::symlink(latin1.fichier("aide").constData(), QFile::encodeName(lien).constData()), 0);

    QProcess aide;
    aide.start(lien, {QStringLiteral("reglage")});
    ASSERT_TRUE(aide.waitForFinished(10000));
    EXPECT_EQ(aide.exitCode(), 0) << aide.readAllStandardOutput().toStdString();
    EXPECT_TRUE(latin1.existe("Tarvik.ini")) << "settings written where the program is";
}

TEST(DossierProgramme, DossierEtNomDepuisLesOctetsDuSysteme)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const DossierOctets latin1(QFile::encodeName(base.path()) + "/caf\xE9");
    ASSERT_TRUE(latin1.cree());
    const QString dossier = DossierDepuisExecutable(latin1.fichier("tarvik"));
    ASSERT_FALSE(dossier.isEmpty());
    EXPECT_EQ(DossierDepuisExecutable(latin1.fichier("tarvik")), dossier) << "one handle for the whole run";
    EXPECT_TRUE(EcrireChaineProfil(QStringLiteral("tarvik"), QStringLiteral("MAJ"), QStringLiteral("auto"),
                                   CheminDansDossier(dossier, QStringLiteral("Tarvik.ini"))));
    EXPECT_TRUE(latin1.existe("Tarvik.ini"));
    EXPECT_EQ(NomDepuisExecutable(latin1.fichier("tarvik")), QStringLiteral("tarvik"));

    EXPECT_EQ(DossierDepuisExecutable("/opt/tarvik/tarvik"), QStringLiteral("/opt/tarvik"));
    EXPECT_EQ(DossierDepuisExecutable("/tarvik"), QStringLiteral("/"));
    // A folder that cannot be known gives no path at all, never one at the root.
    for (const QByteArray& inconnu : {QByteArray(), QByteArray("tarvik"), latin1.fichier("absent/tarvik")}) {
        EXPECT_EQ(DossierDepuisExecutable(inconnu), QString()) << inconnu.toStdString();
    }
    EXPECT_EQ(CheminDansDossier(QString(), QStringLiteral("Tarvik.ini")), QString());
}

TEST(DossierProgramme, LesPoigneesHeriteesSurLeDossierNePassentPasPlusLoin)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const DossierOctets latin1(QFile::encodeName(base.path()) + "/caf\xE9");
    const DossierOctets autre(QFile::encodeName(base.path()) + "/autre");
    ASSERT_TRUE(latin1.cree() && autre.cree());
    // Inheritable handles, as the launcher hands its own on: two on the folder, one elsewhere.
    const int poignees[] = {::open(latin1.chemin().constData(), O_PATH | O_DIRECTORY),
                            ::open(latin1.chemin().constData(), O_RDONLY | O_DIRECTORY),
                            ::open(autre.chemin().constData(), O_PATH | O_DIRECTORY)};
    for (int fd : poignees)
        ASSERT_GE(fd, 0);

    GarderPoigneesDossier(latin1.fichier("tarvik"));
    EXPECT_TRUE(::fcntl(poignees[0], F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(::fcntl(poignees[1], F_GETFD) & FD_CLOEXEC);
    EXPECT_FALSE(::fcntl(poignees[2], F_GETFD) & FD_CLOEXEC) << "another folder's handle is left as it is";
    for (int fd : poignees)
        ::close(fd);
}

} // namespace
