// The previous-instance lock: one holder per program and user, and nothing left stuck by a run
// that ended badly.
#include "platform/system/Instance.h"
#include "platform/system/Programme.h"
#include "tests/common/DisqueContraint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// The helper program, started for one test and ended with it whatever happens.
struct Aide {
    explicit Aide(const QStringList& arguments)
    {
        processus.start(QStringLiteral(AIDE_PLATEFORME), arguments);
        processus.waitForStarted(5000);
    }
    ~Aide()
    {
        if (processus.state() != QProcess::NotRunning) {
            processus.kill();
            processus.waitForFinished(5000);
        }
    }
    QByteArray ligne()
    {
        while (!processus.canReadLine() && processus.waitForReadyRead(5000)) {
        }
        return processus.readLine().trimmed();
    }
    QProcess processus;
};

// Ends a process that a test started indirectly, when the test ends.
struct FinDuProcessus {
    explicit FinDuProcessus(pid_t p) : pid(p) {}
    ~FinDuProcessus() { ::kill(pid, SIGKILL); }
    pid_t pid;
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
    Aide detenteur({QStringLiteral("tenir"), verrous.path(), cle});
    ASSERT_EQ(detenteur.ligne(), QByteArray("pris"));

    VerrouInstance suivant(cle);
    EXPECT_FALSE(suivant.prendre()) << "the helper holds the lock";
    detenteur.processus.kill();
    ASSERT_TRUE(detenteur.processus.waitForFinished(5000));
    EXPECT_TRUE(suivant.prendre());
}

TEST_F(InstanceTest, UnProgrammeLanceParLeDetenteurNeGardePasLeVerrouApresSaFin)
{
    // The holder starts a program with a bare fork and exec, as a browser launcher may do, then
    // ends without releasing anything (as the program's end does): only the lock's own flag keeps
    // it out of the program left running.
    const QString cle = QStringLiteral("Tarvik|/opt/lance");
    Aide detenteur({QStringLiteral("lancer"), verrous.path(), cle});
    const pid_t lance = detenteur.ligne().toInt();
    ASSERT_GT(lance, 0);
    const FinDuProcessus finDuLance(lance);
    ASSERT_TRUE(detenteur.processus.waitForFinished(5000));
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

// Where the lock goes as the user's folders are found: always a folder that only the user can
// write, two runs of the user always on the same file, and nothing another user does keeps the
// program from starting.
class DossiersDeVerrouTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : kVariables)
            avant.push_back({v, qEnvironmentVariableIsSet(v), qgetenv(v)});
    }
    void TearDown() override { remettre(); }
    void remettre()
    {
        for (const auto& [nom, defini, valeur] : avant) {
            if (defini)
                qputenv(nom, valeur);
            else
                qunsetenv(nom);
        }
    }
    static constexpr const char* kVariables[] = {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"};
    std::vector<std::tuple<const char*, bool, QByteArray>> avant;
};

// Gives a file or folder to another user, as root only can.
bool DonnerAUnAutre(const QString& chemin, mode_t mode)
{
    const QByteArray octets = QFile::encodeName(chemin);
    return ::chown(octets.constData(), 12345, 12345) == 0 && ::chmod(octets.constData(), mode) == 0;
}

TEST_F(DossiersDeVerrouTest, LeVerrouVaOuSeulLUtilisateurEcrit)
{
    const QString uid = QString::number(::geteuid());
    struct Lieux {
        QString execution, temporaire, cache;
        QString nomVerrou;
        std::unique_ptr<DossierSansNouveauFichier> ferme;
        std::vector<std::unique_ptr<QFile>> verrousEtrangers;
    };
    enum class Attendu { Execution, Temporaire, Cache, Aucun };
    struct Cas {
        const char* nom;
        bool racine; // needs root, to act as another user
        std::function<bool(Lieux&)> preparer;
        Attendu attendu;
    };
    const std::vector<Cas> cas = {
        {"dossier d'execution sain", false, [](Lieux&) { return true; }, Attendu::Execution},
        {"pas de dossier d'execution", false, [](Lieux&) { qunsetenv("XDG_RUNTIME_DIR"); return true; },
         Attendu::Temporaire},
        {"un dossier a la place du verrou", false,
         [](Lieux& l) { return QDir(l.execution).mkdir(l.nomVerrou); }, Attendu::Temporaire},
        {"un lien a la place du verrou", false,
         [](Lieux& l) {
             return QFile::link(QDir(l.execution).filePath(QStringLiteral("ailleurs")),
                                QDir(l.execution).filePath(l.nomVerrou));
         },
         Attendu::Temporaire},
        {"dossier d'execution en lecture seule", false,
         [](Lieux& l) {
             l.ferme = std::make_unique<DossierSansNouveauFichier>(l.execution);
             return l.ferme->actif();
         },
         Attendu::Temporaire},
        {"dossier d'execution ouvert a tous", false,
         [](Lieux& l) { return QFile::setPermissions(l.execution, QFileDevice::Permissions(0x7777)); },
         Attendu::Temporaire},
        {"dossier d'execution d'un autre, verrous d'un autre tenus ici et dans le dossier temporaire", true,
         [](Lieux& l) {
             // Another user's world-writable lock files, held, where a shared folder would put them.
             for (const QString& dossier : {l.execution, l.temporaire}) {
                 const QString chemin = QDir(dossier).filePath(l.nomVerrou);
                 l.verrousEtrangers.push_back(std::make_unique<QFile>(chemin));
                 QFile& f = *l.verrousEtrangers.back();
                 if (!f.open(QIODevice::ReadWrite) || ::flock(f.handle(), LOCK_EX) != 0 || !DonnerAUnAutre(chemin, 0666))
                     return false;
             }
             // Qt's own stand-in for a missing runtime folder, taken by the other user too.
             const QString standIn = QDir(l.temporaire).filePath(QStringLiteral("runtime-")
                                                                 + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
             return DonnerAUnAutre(l.execution, 01777) && QDir().mkdir(standIn) && DonnerAUnAutre(standIn, 0700)
                 && ::chmod(QFile::encodeName(l.temporaire).constData(), 01777) == 0;
         },
         Attendu::Temporaire},
        {"dossier prive du dossier temporaire pris par un autre", true,
         [uid](Lieux& l) {
             qunsetenv("XDG_RUNTIME_DIR");
             const QString pris = QDir(l.temporaire).filePath(QStringLiteral("tarvik-") + uid);
             return QDir().mkdir(pris) && DonnerAUnAutre(pris, 0777);
         },
         Attendu::Cache},
        {"aucun dossier prive possible", true,
         [uid](Lieux& l) {
             qunsetenv("XDG_RUNTIME_DIR");
             const QString pris = QDir(l.temporaire).filePath(QStringLiteral("tarvik-") + uid);
             const QString prisAussi = QDir(l.cache).filePath(QStringLiteral("tarvik-") + uid);
             return QDir().mkdir(pris) && DonnerAUnAutre(pris, 0777) && QDir().mkdir(prisAussi)
                 && DonnerAUnAutre(prisAussi, 0700);
         },
         Attendu::Aucun},
    };
    for (const Cas& c : cas) {
        if (c.racine && ::geteuid() != 0)
            continue;
        remettre();
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        Lieux l;
        l.execution = base.filePath(QStringLiteral("execution"));
        l.temporaire = base.filePath(QStringLiteral("tmp"));
        l.cache = base.filePath(QStringLiteral("cache"));
        for (const QString& d : {l.execution, l.temporaire, l.cache}) {
            ASSERT_TRUE(QDir().mkdir(d));
            ASSERT_TRUE(QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(l.execution));
        qputenv("TMPDIR", QFile::encodeName(l.temporaire));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(l.cache));
        const QString cle = QStringLiteral("Tarvik|/opt/essai");
        l.nomVerrou = QFileInfo(VerrouInstance(cle).chemin()).fileName();
        if (!c.preparer(l)) {
            ADD_FAILURE() << c.nom << ": the folders could not be prepared";
            continue;
        }

        VerrouInstance premier(cle);
        VerrouInstance second(cle);
        EXPECT_TRUE(premier.prendre()) << c.nom;
        if (c.attendu == Attendu::Aucun) {
            EXPECT_FALSE(premier.estPris()) << c.nom;
            EXPECT_TRUE(second.prendre()) << c.nom << ": nowhere to lock, nobody is kept out";
            continue;
        }
        EXPECT_FALSE(second.prendre()) << c.nom << ": a second run of the user is refused";
        const QString attendu = c.attendu == Attendu::Execution ? l.execution
            : c.attendu == Attendu::Temporaire ? QDir(l.temporaire).filePath(QStringLiteral("tarvik-") + uid)
                                               : QDir(l.cache).filePath(QStringLiteral("tarvik-") + uid);
        EXPECT_EQ(QFileInfo(premier.chemin()).absolutePath().toStdString(), attendu.toStdString()) << c.nom;
        struct stat etat {};
        ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(premier.chemin()).absolutePath()).constData(), &etat), 0);
        EXPECT_EQ(etat.st_uid, ::geteuid()) << c.nom;
        EXPECT_EQ(etat.st_mode & 077, 0u) << c.nom;
        EXPECT_FALSE(QFile::exists(QDir(l.execution).filePath(QStringLiteral("ailleurs")))) << c.nom;
    }
}

} // namespace
