// The real launcher, copied under another name into a temporary folder: what it starts, when,
// and what it says when there is nothing to start.
#include "tests/common/DossierOctets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

const QString kNom = QStringLiteral("demarreur-essai");

// A main program that writes its argument count and arguments into the file "marque" of its
// own folder (written aside, then renamed, so that it is never read half written).
QByteArray ScriptMarqueur(const QString& marque)
{
    return "#!/bin/sh\n"
           "d=$(dirname \"$0\")\n"
           "printf '%s\\n' \"$#\" \"$@\" > \"$d/" + marque.toUtf8() + ".tmp\"\n"
           "mv \"$d/" + marque.toUtf8() + ".tmp\" \"$d/" + marque.toUtf8() + "\"\n";
}

void Ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << chemin.toStdString();
    f.write(contenu);
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class LanceurE2E : public ::testing::Test {
protected:
    QTemporaryDir dossier;  // the launcher's own folder
    QTemporaryDir courant;  // the folder it is started from
    QProcess lanceur;
    QElapsedTimer chrono;

    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid() && courant.isValid());
        const QString copie = dossier.filePath(kNom);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/bremolin"), copie));
        QFile(copie).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // A file of the same name in the current folder must never be the one started.
        Ecrire(courant.filePath(kNom + QStringLiteral(".vo")), ScriptMarqueur(QStringLiteral("leurre")));
    }

    void Demarrer(const QString& programme = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("BREMOLIN_MESSAGES_STDERR"), QStringLiteral("1"));
        env.insert(QStringLiteral("BREMOLIN_AUTHOR_MAIL"), QStringLiteral("essai@example.org"));
        lanceur.setProcessEnvironment(env);
        lanceur.setWorkingDirectory(courant.path());
        lanceur.setProgram(programme.isEmpty() ? dossier.filePath(kNom) : programme);
        chrono.start();
        lanceur.start();
        ASSERT_TRUE(lanceur.waitForStarted(5000));
    }

    // Waits for the launcher to end; returns the time it ran, in ms.
    qint64 AttendreLaFin()
    {
        EXPECT_TRUE(lanceur.waitForFinished(30000));
        return chrono.elapsed();
    }

    void TearDown() override
    {
        if (lanceur.state() != QProcess::NotRunning) {
            lanceur.kill();
            lanceur.waitForFinished(5000);
        }
    }
};

TEST_F(LanceurE2E, DemarreLeFichierVoDeSonDossierApresDixSecondesSansArgumentPuisSeTermine)
{
    Ecrire(dossier.filePath(kNom + QStringLiteral(".vo")), ScriptMarqueur(QStringLiteral("lance")));
    const QString marque = dossier.filePath(QStringLiteral("lance"));
    Demarrer();

    // Half-way: the splash is still there and nothing has been started.
    QTest::qWait(5000);
    EXPECT_EQ(lanceur.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(marque));

    const qint64 duree = AttendreLaFin();
    EXPECT_GE(duree, 9500);
    EXPECT_LE(duree, 20000); // the ten seconds run from the window's creation, after a start that a loaded machine slows
    EXPECT_EQ(lanceur.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lanceur.exitCode(), 0) << lanceur.readAllStandardError().toStdString();

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marque); }, 5000));
    QFile f(marque);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\n")); // no argument
    EXPECT_FALSE(QFile::exists(courant.filePath(QStringLiteral("leurre"))));
}

TEST_F(LanceurE2E, SansFichierVoDansSonDossierDonneLErreurEtNeDemarreRien)
{
    Demarrer();
    const qint64 duree = AttendreLaFin();
    EXPECT_GE(duree, 9500);
    EXPECT_NE(lanceur.exitCode(), 0);

    const QString erreurs = QString::fromUtf8(lanceur.readAllStandardError());
    EXPECT_TRUE(erreurs.contains(QStringLiteral(" Prévenir l'auteur : essai@example.org\n"))) << erreurs.toStdString();
    EXPECT_TRUE(erreurs.contains(QStringLiteral("\nerreur number: 53 - description : Fichier introuvable\n")))
        << erreurs.toStdString();

    QTest::qWait(1000);
    EXPECT_FALSE(QFile::exists(courant.filePath(QStringLiteral("leurre"))));
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{kNom});
}

TEST_F(LanceurE2E, DansUnDossierAuNomQuiNEstPasDeLUtf8DemarreSonFichierVo)
{
    // The launcher and its main program in a folder named "café" in Latin-1, as an archive made
    // on another system leaves it; started through a plain link, so that only the system's bytes
    // tell the launcher where it is.
    const DossierOctets latin1(QFile::encodeName(dossier.path()) + "/caf\xE9");
    ASSERT_TRUE(latin1.cree());
    QFile original(QStringLiteral(TARVIK_BIN_DIR "/bremolin"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    ASSERT_TRUE(latin1.ecrire(kNom.toUtf8(), original.readAll(), 0700));
    ASSERT_TRUE(latin1.ecrire(kNom.toUtf8() + ".vo", ScriptMarqueur(QStringLiteral("lance")), 0700));
    const QString lien = dossier.filePath(QStringLiteral("lien"));
    ASSERT_EQ(::symlink(latin1.fichier(kNom.toUtf8()).constData(), QFile::encodeName(lien).constData()), 0);

    Demarrer(lien);
    AttendreLaFin();
    EXPECT_EQ(lanceur.exitCode(), 0) << lanceur.readAllStandardError().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return latin1.existe("lance"); }, 5000));
}

} // namespace
