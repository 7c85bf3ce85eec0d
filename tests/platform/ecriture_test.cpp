// Whole-file writes: all the new bytes or the old file untouched, whatever the disk does.
#include "platform/EcritureFichier.h"
#include "platform/Profil.h"
#include "tests/common/DisqueContraint.h"
#include "tests/common/DossierEssai.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/file.h>

using platform::EcrireFichierEntier;
using platform::LienDestination;

namespace {

// Each test works in the folder that DossierEssai provides and compares its listing before and
// after a write, so any leftover temporary or extra file shows up as a difference.
class EcritureTest : public DossierEssai {
protected:
    // The name given here is the file that chemin() without argument points to; the listings below
    // expect it as Tarvik.ini.
    EcritureTest() : DossierEssai(QStringLiteral("Tarvik.ini")) {}

    // The folder's entries, sorted, as one text.
    std::string entrees() const
    {
        // Hidden and system entries are kept so a leftover dot-file cannot escape the check, while
        // . and .. are dropped; sorting makes the text independent of the order the directory
        // returns.
        QStringList noms = QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        noms.sort();
        return noms.join(QLatin1Char(' ')).toStdString();
    }
};

TEST_F(EcritureTest, DisquePleinLaisseLAncienFichierOctetPourOctet)
{
    const QByteArray ancien = "[tarvik]\nVersion=20131004-09h00\nMAJ=auto\n";
    // The new content is over 4000 bytes, well beyond the 1024 given to LimiteTailleFichiers
    // below, so every case must fail to write it.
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
        // Each case starts from the same state: the file from the previous iteration is removed,
        // then recreated only where the case says it exists.
        QFile::remove(chemin());
        if (c.existe)
            ecrire(ancien);
        const std::string avant = entrees();
        {
            DossierSansNouveauFichier ferme(c.dossierFerme ? dossier.path() : QString());
            // Where the file system still lets files be created in a folder that should be closed,
            // this case cannot be set up and is skipped.
            if (c.dossierFerme && !ferme.actif())
                continue;
            LimiteTailleFichiers limite(1024);
            EXPECT_FALSE(EcrireFichierEntier(chemin(), nouveau)) << c.nom;
        }
        // A missing file reads as "<absent>", so the first case also checks that no partial file
        // was left at the destination.
        EXPECT_EQ(contenu(), c.existe ? ancien : QByteArray("<absent>")) << c.nom;
        EXPECT_EQ(entrees(), avant) << c.nom;
    }
}

TEST_F(EcritureTest, UnDossierFermeAvecUnFichierModifiableEstReecritEnPlace)
{
    ecrire(QByteArray(300, 'a'));
    DossierSansNouveauFichier ferme(dossier.path());
    if (!ferme.actif())
        GTEST_SKIP() << "this file system lets every user create files here";
    // Longer, shorter and empty contents: a rewrite in place must both grow and truncate the
    // existing file.
    for (const QByteArray& nouveau : {QByteArray(5000, 'b'), QByteArray("court\n"), QByteArray()}) {
        EXPECT_TRUE(EcrireFichierEntier(chemin(), nouveau));
        EXPECT_EQ(contenu(), nouveau);
    }
    EXPECT_EQ(entrees(), "Tarvik.ini");
    // Without a file to rewrite, a closed folder refuses the write.
    EXPECT_FALSE(EcrireFichierEntier(chemin(QStringLiteral("autre.ini")), "x"));
    EXPECT_EQ(entrees(), "Tarvik.ini");
}

TEST_F(EcritureTest, LesTemporairesAbandonnesSontRetiresLesAutresGardes)
{
    // Left by a killed write: ours, unlocked.
    ecrire("reste", QStringLiteral("Tarvik.ini.tmp-Ab12Cd"));
    // Being written by another run right now: locked, kept.
    ecrire("en cours", QStringLiteral("Tarvik.ini.tmp-Zz99Yy"));
    QFile enCours(chemin(QStringLiteral("Tarvik.ini.tmp-Zz99Yy")));
    ASSERT_TRUE(enCours.open(QIODevice::ReadOnly));
    // The exclusive lock lasts as long as enCours stays open, so it is still held during the write
    // below.
    ASSERT_EQ(::flock(enCours.handle(), LOCK_EX), 0);
    // Names that only look alike belong to the user.
    ecrire("copie", QStringLiteral("Tarvik.ini.backup"));
    ecrire("copie", QStringLiteral("Tarvik.ini.tmp-copie-du-lundi"));

    ASSERT_TRUE(EcrireFichierEntier(chemin(), "[tarvik]\n"));
    // Only Tarvik.ini.tmp-Ab12Cd is gone: the locked temporary and the two look-alike names stay.
    EXPECT_EQ(entrees(), "Tarvik.ini Tarvik.ini.backup Tarvik.ini.tmp-Zz99Yy Tarvik.ini.tmp-copie-du-lundi");
    EXPECT_EQ(contenu(), QByteArray("[tarvik]\n"));
}

TEST_F(EcritureTest, UnLienALaDestinationSuiviOuRemplaceSelonLAppel)
{
    const QString cible = chemin(QStringLiteral("cible"));
    ecrire("cible d'origine", QStringLiteral("cible"));
    ASSERT_TRUE(QFile::link(cible, chemin(QStringLiteral("Tempo.net"))));
    // With Remplacer the link itself is replaced by a regular file, and its target keeps its old
    // content.
    ASSERT_TRUE(EcrireFichierEntier(chemin(QStringLiteral("Tempo.net")), "telecharge", LienDestination::Remplacer));
    EXPECT_FALSE(QFileInfo(chemin(QStringLiteral("Tempo.net"))).isSymLink());
    EXPECT_EQ(contenu(QStringLiteral("Tempo.net")), QByteArray("telecharge"));
    EXPECT_EQ(contenu(QStringLiteral("cible")), QByteArray("cible d'origine"));

    // A dangling link: nothing is made where it points.
    ASSERT_TRUE(QFile::link(chemin(QStringLiteral("nulle-part")), chemin(QStringLiteral("Pendant"))));
    // The dangling link is replaced too, without creating the missing file it pointed to.
    ASSERT_TRUE(EcrireFichierEntier(chemin(QStringLiteral("Pendant")), "x", LienDestination::Remplacer));
    EXPECT_FALSE(QFile::exists(chemin(QStringLiteral("nulle-part"))));

    // Settings that the user linked elsewhere stay linked.
    ASSERT_TRUE(QFile::link(cible, chemin()));
    // Without the Remplacer argument the write goes through the link: the link stays and its
    // target receives the bytes.
    ASSERT_TRUE(EcrireFichierEntier(chemin(), "reglages"));
    EXPECT_TRUE(QFileInfo(chemin()).isSymLink());
    EXPECT_EQ(contenu(QStringLiteral("cible")), QByteArray("reglages"));
}

TEST_F(EcritureTest, SansDossierRienNEstEcrit)
{
    // An empty path and a path naming the folder itself both fail, as does a profile write with an
    // empty path, and nothing appears in the folder.
    EXPECT_FALSE(EcrireFichierEntier(QString(), "x"));
    EXPECT_FALSE(EcrireFichierEntier(dossier.path(), "x"));
    EXPECT_FALSE(platform::EcrireChaineProfil("s", "k", "v", QString()));
    EXPECT_EQ(entrees(), "");
}

} // namespace
