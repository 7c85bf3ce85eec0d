// The previous-instance lock: one holder per program and user, and nothing left stuck by a run
// that ended badly.
#include "platform/Instance.h"
#include "platform/Programme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

class InstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(verrous.isValid() && programme.isValid());
        RemplacerDossierVerrous(verrous.path());
        RemplacerDossierProgramme(programme.path());
    }
    void TearDown() override
    {
        RemplacerDossierVerrous(QString());
        RemplacerDossierProgramme(QString());
    }
    QTemporaryDir verrous;
    QTemporaryDir programme;
};

TEST_F(InstanceTest, UnSeulDetenteurParCleEtLaCleSeLibere)
{
    VerrouInstance premier(QStringLiteral("Tarvik|/opt/a"));
    VerrouInstance second(QStringLiteral("Tarvik|/opt/a"));
    VerrouInstance autre(QStringLiteral("Tarvik|/opt/b"));
    ASSERT_TRUE(premier.prendre());
    EXPECT_TRUE(premier.estPris());
    EXPECT_FALSE(second.prendre());
    EXPECT_FALSE(second.estPris());
    EXPECT_TRUE(autre.prendre());
    EXPECT_TRUE(QFileInfo(premier.chemin()).absolutePath() == QDir(verrous.path()).absolutePath());

    premier.liberer();
    EXPECT_TRUE(second.prendre());
    EXPECT_FALSE(premier.prendre());
}

TEST_F(InstanceTest, UnFichierDeVerrouLaisseSurLeDisqueNeBloquePas)
{
    VerrouInstance verrou(QStringLiteral("Tarvik|/opt/a"));
    QFile reste(verrou.chemin());
    ASSERT_TRUE(reste.open(QIODevice::WriteOnly));
    reste.write("4242\n");
    reste.close();
    EXPECT_TRUE(verrou.prendre());
}

TEST_F(InstanceTest, UnDetenteurTueNeBloquePasLeSuivant)
{
    const QString cle = QStringLiteral("Tarvik|/opt/tue");
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        VerrouInstance verrou(cle);
        const char etat = verrou.prendre() && verrou.estPris() ? 'o' : 'n';
        (void)!::write(tube[1], &etat, 1);
        for (;;)
            ::pause();
    }
    ::close(tube[1]);
    char etat = 0;
    ASSERT_EQ(::read(tube[0], &etat, 1), 1);
    ::close(tube[0]);
    ASSERT_EQ(etat, 'o');

    VerrouInstance suivant(cle);
    EXPECT_FALSE(suivant.prendre()) << "the child holds the lock";
    ::kill(enfant, SIGKILL);
    int statut = 0;
    ASSERT_EQ(::waitpid(enfant, &statut, 0), enfant);
    EXPECT_TRUE(suivant.prendre());
}

TEST_F(InstanceTest, UnProgrammeLanceParLeDetenteurNeGardePasLeVerrouApresSaFin)
{
    // The holder starts a program with a bare fork and exec, as a browser launcher may do, then
    // ends without releasing anything (as the program's end does): only the lock's own flag keeps
    // it out of the program left running.
    const QString cle = QStringLiteral("Tarvik|/opt/lance");
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const pid_t detenteur = ::fork();
    ASSERT_GE(detenteur, 0);
    if (detenteur == 0) {
        VerrouInstance verrou(cle);
        (void)verrou.prendre();
        const pid_t lance = ::fork();
        if (lance == 0) {
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        (void)!::write(tube[1], &lance, sizeof lance);
        ::_exit(0);
    }
    ::close(tube[1]);
    pid_t lance = -1;
    ASSERT_EQ(::read(tube[0], &lance, sizeof lance), static_cast<ssize_t>(sizeof lance));
    ::close(tube[0]);
    ::waitpid(detenteur, nullptr, 0);
    // Until its exec, the started program is a copy of the holder with all its files.
    QFile nom(QStringLiteral("/proc/%1/comm").arg(lance));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!nom.open(QIODevice::ReadOnly))
            return false;
        const bool execute = nom.readAll().trimmed() == "sleep";
        nom.close();
        return execute;
    }, 5000));

    // The name changes a moment before the inherited files are closed, so the lock may take that
    // moment to come free; a lock kept by the started program would stay taken for its 30 s.
    VerrouInstance suivant(cle);
    EXPECT_TRUE(QTest::qWaitFor([&] { return suivant.prendre(); }, 5000));
    ::kill(lance, SIGKILL);
}

TEST_F(InstanceTest, LaCleEstLeNomEtLeDossierReelDuProgramme)
{
    const QString lien = verrous.filePath(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(programme.path(), lien));
    const QString cle = CleInstance(QStringLiteral("Tarvik"));
    EXPECT_TRUE(cle.startsWith(QStringLiteral("Tarvik|")));

    RemplacerDossierProgramme(lien);
    EXPECT_EQ(CleInstance(QStringLiteral("Tarvik")), cle) << "a link to the same folder is the same program";
    EXPECT_NE(CleInstance(QStringLiteral("Autre")), cle);
    RemplacerDossierProgramme(verrous.path());
    EXPECT_NE(CleInstance(QStringLiteral("Tarvik")), cle);
}

TEST_F(InstanceTest, InstancePrecedenteGardeLeVerrouPourToutLeProcessus)
{
    EXPECT_FALSE(InstancePrecedente(QStringLiteral("Tarvik")));
    // A second run of the same program, here simulated by a second holder.
    VerrouInstance autreRun(CleInstance(QStringLiteral("Tarvik")));
    EXPECT_FALSE(autreRun.prendre());
    // Asking again from the run that holds it is not another instance.
    EXPECT_FALSE(InstancePrecedente(QStringLiteral("Tarvik")));

    // The other way round: somebody else holds the lock of another folder first.
    QTemporaryDir ailleurs;
    RemplacerDossierProgramme(ailleurs.path());
    VerrouInstance premier(CleInstance(QStringLiteral("Tarvik")));
    ASSERT_TRUE(premier.prendre());
    EXPECT_TRUE(InstancePrecedente(QStringLiteral("Tarvik")));
}

} // namespace
