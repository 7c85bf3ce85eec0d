// Whole-file writes: all the new bytes or the old file untouched, whatever the disk does.
#include "platform/system/EcritureFichier.h"
#include "platform/system/Profil.h"
#include "tests/common/DisqueContraint.h"
#include "tests/common/DossierEssai.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using platform::EcrireFichierEntier;
using platform::LienDestination;

namespace {

class EcritureTest : public DossierEssai {
protected:
    EcritureTest() : DossierEssai(QStringLiteral("Tarvik.ini")) {}

    // The folder's entries, sorted, as one text.
    std::string entrees() const
    {
        QStringList noms = QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        noms.sort();
        return noms.join(QLatin1Char(' ')).toStdString();
    }
    void vieillir(const QString& nom) const
    {
        QFile f(chemin(nom));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
};

TEST_F(EcritureTest, DisquePleinLaisseLAncienFichierOctetPourOctet)
{
    const QByteArray ancien = "[tarvik]\nVersion=20131004-09h00\nMAJ=auto\n";
    const QByteArray nouveau = "[tarvik]\nVersion=20131004-09h00\nMAJ=manuel\nRETRAITE=oui\n" + QByteArray(4000, ';');
    struct Cas {
        const char* nom;
        bool existe;
        bool dossierFerme; // no new file in the folder: the file is rewritten in place
    };
    const std::vector<Cas> cas = {
        {"nouveau fichier", false, false},
        {"fichier existant", true, false},
        {"fichier existant, dossier ferme", true, true},
    };
    for (const Cas& c : cas) {
        QFile::remove(chemin());
        if (c.existe)
            ecrire(ancien);
        const std::string avant = entrees();
        {
            DossierSansNouveauFichier ferme(c.dossierFerme ? dossier.path() : QString());
            if (c.dossierFerme && !ferme.actif())
                continue;
            LimiteTailleFichiers limite(1024);
            EXPECT_FALSE(EcrireFichierEntier(chemin(), nouveau)) << c.nom;
        }
        EXPECT_EQ(contenu(), c.existe ? ancien : QByteArray("<absent>")) << c.nom;
        EXPECT_EQ(entrees(), avant) << c.nom;
    }
}

TEST_F(EcritureTest, UnTemporaireImpossibleDansUnDossierOuvertLaisseLeFichierIntact)
{
    // The folder takes new files, but the temporary file cannot be made: the write fails and the
    // file is not touched, neither replaced (same inode) nor rewritten in place (same bytes, same
    // time of change), the rewrite in place being only for a folder that refuses new files. The
    // file itself could be rewritten in place each time: only the making of a new file fails.
    const QByteArray ancien = "[tarvik]\nMAJ=auto\n";
    const QByteArray nouveau = "[tarvik]\nMAJ=manuel\n";
    struct Cas {
        const char* nom;
        QString fichier;
        int erreur; // what the making of any file fails with; 0 for nothing made to fail
    };
    const std::vector<Cas> cas = {
        // A name of 250 bytes, allowed, leaves no room for the temporary file's suffix.
        {"nom trop long pour un temporaire", QString(250, QLatin1Char('n')), 0},
        {"disque plein", QStringLiteral("Tarvik.ini"), ENOSPC},
        {"quota atteint", QStringLiteral("Tarvik.ini"), EDQUOT},
        {"plus aucun descripteur", QStringLiteral("Tarvik.ini"), EMFILE},
    };
    for (const Cas& c : cas) {
        ecrire(ancien, c.fichier);
        vieillir(c.fichier);
        const QByteArray cible = QFile::encodeName(chemin(c.fichier));
        struct stat avant {};
        ASSERT_EQ(::stat(cible.constData(), &avant), 0) << c.nom;
        const std::string entreesAvant = entrees();
        bool ecrit = false;
        const auto tenter = [&] { ecrit = EcrireFichierEntier(chemin(c.fichier), nouveau, LienDestination::Suivre, '\n'); };
        if (c.erreur)
            ASSERT_TRUE(SansCreationDeFichier(c.erreur, tenter)) << c.nom << ": this system cannot filter a thread's calls";
        else
            tenter();
        EXPECT_FALSE(ecrit) << c.nom;
        EXPECT_EQ(contenu(c.fichier), ancien) << c.nom;
        struct stat apres {};
        ASSERT_EQ(::stat(cible.constData(), &apres), 0) << c.nom;
        EXPECT_EQ(apres.st_ino, avant.st_ino) << c.nom;
        EXPECT_EQ(apres.st_mtim.tv_sec, avant.st_mtim.tv_sec) << c.nom;
        EXPECT_EQ(apres.st_mtim.tv_nsec, avant.st_mtim.tv_nsec) << c.nom;
        EXPECT_EQ(entrees(), entreesAvant) << c.nom;
    }
}

TEST_F(EcritureTest, UnDossierQuiRefuseLesNouveauxFichiersFaitReecrireEnPlace)
{
    // The same making of a file refused, by the folder this time, however it says so: the file is
    // rewritten where it lies.
    const QByteArray ancien = "[tarvik]\nMAJ=auto\n";
    const QByteArray nouveau = "[tarvik]\nMAJ=manuel\n";
    for (const int erreur : {EACCES, EPERM, EROFS}) {
        ecrire(ancien);
        struct stat avant {};
        ASSERT_EQ(::stat(QFile::encodeName(chemin()).constData(), &avant), 0);
        bool ecrit = false;
        ASSERT_TRUE(SansCreationDeFichier(
            erreur, [&] { ecrit = EcrireFichierEntier(chemin(), nouveau, LienDestination::Suivre, '\n'); }))
            << "this system cannot filter a thread's calls";
        EXPECT_TRUE(ecrit) << ::strerror(erreur);
        EXPECT_EQ(contenu(), nouveau) << ::strerror(erreur);
        struct stat apres {};
        ASSERT_EQ(::stat(QFile::encodeName(chemin()).constData(), &apres), 0);
        EXPECT_EQ(apres.st_ino, avant.st_ino) << ::strerror(erreur);
        EXPECT_EQ(entrees(), "Tarvik.ini") << ::strerror(erreur);
    }
}

TEST_F(EcritureTest, UnDossierFermeAvecUnFichierModifiableEstReecritEnPlace)
{
    const QByteArray debut = "[tarvik]\nInfos=";
    ecrire(debut + QByteArray(300, 'a') + "\n");
    DossierSansNouveauFichier ferme(dossier.path());
    if (!ferme.actif())
        GTEST_SKIP() << "this file system lets every user create files here";

    // Longer: written as it stands.
    const QByteArray longue = debut + QByteArray(2000, 'b') + "\n";
    EXPECT_TRUE(EcrireFichierEntier(chemin(), longue, LienDestination::Suivre, '\n'));
    EXPECT_EQ(contenu(), longue);
    // Shorter: never cut, followed by line ends up to the old size.
    const QByteArray courte = debut + "c\n";
    EXPECT_TRUE(EcrireFichierEntier(chemin(), courte, LienDestination::Suivre, '\n'));
    EXPECT_EQ(contenu(), courte + QByteArray(longue.size() - courte.size(), '\n'));
    // A longer value in what was read back, line ends included: they are taken for the old
    // size, so the file does not grow.
    EXPECT_TRUE(EcrireFichierEntier(chemin(), debut + "cc\n" + contenu().mid(courte.size()),
                                    LienDestination::Suivre, '\n'));
    EXPECT_EQ(contenu(), debut + "cc\n" + QByteArray(longue.size() - courte.size() - 1, '\n'));
    EXPECT_EQ(contenu().size(), longue.size());

    // Refused, the file left as it was: a shorter content with nothing to follow it, a content
    // longer than a page, which one write could not put down whole.
    const QByteArray avant = contenu();
    EXPECT_FALSE(EcrireFichierEntier(chemin(), courte));
    EXPECT_FALSE(EcrireFichierEntier(chemin(), debut + QByteArray(70000, 'd') + "\n", LienDestination::Suivre, '\n'));
    EXPECT_EQ(contenu(), avant);
    EXPECT_EQ(entrees(), "Tarvik.ini");
    // Without a file to rewrite, a closed folder refuses the write.
    EXPECT_FALSE(EcrireFichierEntier(chemin(QStringLiteral("autre.ini")), "x"));
    EXPECT_EQ(entrees(), "Tarvik.ini");
}

// Trailing line ends beyond the first: blank lines at the end, which a rewrite in place may add.
QByteArray sansLignesVidesFinales(QByteArray octets)
{
    while (octets.endsWith("\n\n"))
        octets.chop(1);
    return octets;
}

QByteArray lireTout(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

// Where the folder of the killed writes lies: in memory, where no wait for the disk hides the
// moments when the bytes change, so that the kills strike them more often; and on the disk.
class EcritureTuee : public ::testing::TestWithParam<const char*> {
protected:
    QString base() const
    {
        return QString::fromUtf8(GetParam()) == QLatin1String("EnMemoire") ? QStringLiteral("/dev/shm")
                                                                             : QDir::tempPath();
    }
};

TEST_P(EcritureTuee, UneReecritureEnPlaceTueeNImporteQuandLaisseLAncienTexteOuLeNouveau)
{
    // Copies of the helper program rewrite the settings in a folder that refuses new files, a
    // long value and a short one in turn; each is killed at a random instant once it has written
    // at least once. The file must then read exactly as one of the two texts, blank lines at its
    // end aside.
    const QByteArray debut = "[tarvik]\nVersion=20131009-09h00\nMAJ=auto\nInfos=";
    const QByteArray longue(3000, 'L');
    const QByteArray courte("court");
    const QByteArray textes[] = {debut + longue + "\n", debut + courte + "\n"};
    if (!QFileInfo(base()).isDir() || !QFileInfo(base()).isWritable())
        GTEST_SKIP() << "no folder " << base().toStdString();
    QTemporaryDir ici(base() + QStringLiteral("/tarvik-XXXXXX"));
    ASSERT_TRUE(ici.isValid());
    const QString fichier = ici.filePath(QStringLiteral("Tarvik.ini"));
    auto remettre = [&] {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(textes[1]);
    };
    remettre();
    DossierSansNouveauFichier ferme(ici.path());
    if (!ferme.actif())
        GTEST_SKIP() << "this file system lets every user create files here";

    const unsigned graine = std::random_device{}();
    std::cout << "graine des instants: " << graine << std::endl;
    std::mt19937 alea(graine);
    // A write takes from a tenth of a millisecond to a few, most of it waiting for the disk.
    std::uniform_int_distribution<int> delaiUs(0, 2000);
    QProcess aide;
    aide.start(QStringLiteral(AIDE_PLATEFORME),
               {QStringLiteral("reecrire"), fichier, QString::fromLatin1(longue), QString::fromLatin1(courte)});
    ASSERT_TRUE(aide.waitForStarted(10000));
    auto ligne = [&aide] {
        while (!aide.canReadLine() && aide.waitForReadyRead(10000)) {
        }
        return aide.readLine().trimmed();
    };
    int dechires = 0;
    for (int tue = 0; tue < 200; ++tue) {
        aide.write("\n");
        const pid_t copie = ligne().toInt();
        ASSERT_GT(copie, 0) << "kill " << tue;
        ASSERT_EQ(ligne(), QByteArray("ecrit")) << "kill " << tue;
        std::this_thread::sleep_for(std::chrono::microseconds(delaiUs(alea)));
        ::kill(copie, SIGKILL);
        for (QByteArray l = ligne(); l != "fin"; l = ligne())
            ASSERT_EQ(l, QByteArray("ecrit")) << "kill " << tue;

        const QByteArray lu = sansLignesVidesFinales(lireTout(fichier));
        if (lu != textes[0] && lu != textes[1]) {
            if (++dechires <= 3)
                ADD_FAILURE() << "kill " << tue << " left " << lu.size() << " bytes, " << lu.count('\0')
                              << " NUL: " << lu.left(120).toStdString() << "...";
            remettre();
        }
    }
    aide.closeWriteChannel();
    EXPECT_TRUE(aide.waitForFinished(10000));
    EXPECT_EQ(dechires, 0);
    EXPECT_EQ(QDir(ici.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Tarvik.ini")});
}

INSTANTIATE_TEST_SUITE_P(Dossiers, EcritureTuee, ::testing::Values("EnMemoire", "SurLeDisque"),
                         [](const ::testing::TestParamInfo<const char*>& essai) { return std::string(essai.param); });

TEST_F(EcritureTest, LesTemporairesAbandonnesSontRetiresLesAutresGardes)
{
    // Left by a killed write an hour ago: ours, unlocked.
    ecrire("reste", QStringLiteral("Tarvik.ini.tmp-Ab12Cd"));
    vieillir(QStringLiteral("Tarvik.ini.tmp-Ab12Cd"));
    // Being written by another run right now: locked, kept however old.
    ecrire("en cours", QStringLiteral("Tarvik.ini.tmp-Zz99Yy"));
    vieillir(QStringLiteral("Tarvik.ini.tmp-Zz99Yy"));
    QFile enCours(chemin(QStringLiteral("Tarvik.ini.tmp-Zz99Yy")));
    ASSERT_TRUE(enCours.open(QIODevice::ReadOnly));
    ASSERT_EQ(::flock(enCours.handle(), LOCK_EX), 0);
    // Written to a moment ago, unlocked: perhaps a writer between two steps, kept.
    ecrire("a l'instant", QStringLiteral("Tarvik.ini.tmp-Kk00Mm"));
    // Names that only look alike belong to the user.
    ecrire("copie", QStringLiteral("Tarvik.ini.backup"));
    ecrire("copie", QStringLiteral("Tarvik.ini.tmp-copie-du-lundi"));
    vieillir(QStringLiteral("Tarvik.ini.tmp-copie-du-lundi"));

    ASSERT_TRUE(EcrireFichierEntier(chemin(), "[tarvik]\n"));
    EXPECT_EQ(entrees(), "Tarvik.ini Tarvik.ini.backup Tarvik.ini.tmp-Kk00Mm Tarvik.ini.tmp-Zz99Yy "
                         "Tarvik.ini.tmp-copie-du-lundi");
    EXPECT_EQ(contenu(), QByteArray("[tarvik]\n"));
}

TEST_F(EcritureTest, UnLienALaDestinationSuiviOuRemplaceSelonLAppel)
{
    const QString cible = chemin(QStringLiteral("cible"));
    ecrire("cible d'origine", QStringLiteral("cible"));
    ASSERT_TRUE(QFile::link(cible, chemin(QStringLiteral("Tempo.net"))));
    ASSERT_TRUE(EcrireFichierEntier(chemin(QStringLiteral("Tempo.net")), "telecharge", LienDestination::Remplacer));
    EXPECT_FALSE(QFileInfo(chemin(QStringLiteral("Tempo.net"))).isSymLink());
    EXPECT_EQ(contenu(QStringLiteral("Tempo.net")), QByteArray("telecharge"));
    EXPECT_EQ(contenu(QStringLiteral("cible")), QByteArray("cible d'origine"));

    // A dangling link: nothing is made where it points.
    ASSERT_TRUE(QFile::link(chemin(QStringLiteral("nulle-part")), chemin(QStringLiteral("Pendant"))));
    ASSERT_TRUE(EcrireFichierEntier(chemin(QStringLiteral("Pendant")), "x", LienDestination::Remplacer));
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("nulle-part"))));

    // Settings that the user linked elsewhere stay linked.
    ASSERT_TRUE(QFile::link(cible, chemin()));
    ASSERT_TRUE(EcrireFichierEntier(chemin(), "reglages"));
    EXPECT_TRUE(QFileInfo(chemin()).isSymLink());
    EXPECT_EQ(contenu(QStringLiteral("cible")), QByteArray("reglages"));
}

TEST_F(EcritureTest, SansDossierRienNEstEcrit)
{
    EXPECT_FALSE(EcrireFichierEntier(QString(), "x"));
    EXPECT_FALSE(EcrireFichierEntier(dossier.path(), "x"));
    EXPECT_FALSE(
        platform::EcrireChaineProfil(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("v"), QString()));
    EXPECT_EQ(entrees(), "");
}

} // namespace
