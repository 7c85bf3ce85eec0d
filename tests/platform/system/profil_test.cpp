/*
 * Exercises LireChaineProfil and EcrireChaineProfil against one INI file in the fixture's folder.
 * Each test lays down raw bytes with ecrire, calls the read or write function on chemin(), then
 * checks the returned string or the file's bytes through contenu(). The read tests cover line
 * ends, blanks and case in names, quotes, defaults, buffer truncation and the memory held on very
 * large files. The write tests check that replaced and added lines keep the file's line ends,
 * encoding and permissions, and that refused or impossible writes leave the file as it was.
 */
#include "platform/system/Profil.h"
#include "tests/common/DossierEssai.h"
#include "tests/common/PicMemoire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::EcrireChaineProfil;
using platform::LireChaineProfil;

namespace {

class ProfilTest : public DossierEssai {
protected:
    // Every test's file is named essai.ini; the permissions test expects it to be the only file in
    // the folder after a write.
    ProfilTest() : DossierEssai(QStringLiteral("essai.ini")) {}

    // Reads through the library's buffer size; the truncation test shows this caps a value at 254
    // characters.
    QString lire(const QString& section, const QString& cle, const QString& defaut = QString()) const
    {
        return LireChaineProfil(section, cle, defaut, platform::TailleTamponProfil, chemin());
    }
};

TEST_F(ProfilTest, LecturesDUnFichier)
{
    // Cases that omit them keep a null default and the library's buffer size.
    struct Cas {
        const char* nom;
        QByteArray fichier;
        const char* section;
        const char* cle;
        const char* attendu;
        const char* defaut = nullptr;
        int tampon = platform::TailleTamponProfil;
    };
    // Shared by many cases: CR LF line ends and two keys in one section.
    const QByteArray base = "[Tarvik]\r\nVersion=20131009-09h00\r\nMAJ=auto\r\n";
    // A six-character value, so a buffer of n keeps n-1 characters: 4 gives "val", 5 gives "vale",
    // 1 gives nothing.
    const QByteArray six = "[s]\nk=valeur\n";
    // The table fixes several lookup rules. The first match wins, even over a later repeat of the
    // section. A key before any section belongs to none. Requested names are trimmed and matched
    // without regard to case. Quotes are stripped only when they open and close the whole value.
    // The default loses its trailing blanks but keeps its leading ones, and it is cut to the
    // buffer like a found value.
    const std::vector<Cas> cas = {
        {"CR LF", base, "Tarvik", "MAJ", "auto"},
        {"LF", "[Tarvik]\nVersion=20131009-09h00\nMAJ=auto\n", "Tarvik", "Version", "20131009-09h00"},
        {"CR seul", "[Tarvik]\rVersion=20131009-09h00\rMAJ=auto\r", "Tarvik", "MAJ", "auto"},
        {"fins de ligne melees", "[s]\r\na=1\rb=2\nc=3\r\rd=4", "s", "d", "4"},
        {"section sans regard a la casse", base, "tARVIK", "maj", "auto"},
        {"en-tete en majuscules", "[TARVIK]\nMAJ=manuel\n", "Tarvik", "MAJ", "manuel"},
        {"blancs autour", "  [ tarvik ]  \n\t MAJ  =  manuel \t\n", "Tarvik", "MAJ", "manuel"},
        {"blancs autour des noms demandes", base, " Tarvik\t", "  MAJ ", "auto"},
        {"section absente", base, "Autre", "MAJ", ""},
        {"section demandee vide", base, "", "MAJ", ""},
        {"section vide existante", "[]\nk=v\n", "", "k", "v"},
        {"cle absente", base, "Tarvik", "RETRAITE", ""},
        {"cle demandee vide", base, "Tarvik", "", "d", "d"},
        {"section existante sans cle", "[s]\n[t]\nk=1\n", "s", "k", ""},
        {"cle d'une autre section", "[a]\nk=1\n[b]\nj=2\n", "a", "j", ""},
        {"cle avant toute section", "MAJ=auto\n[Tarvik]\n", "Tarvik", "MAJ", ""},
        {"premiere occurrence", "[s]\nk=1\nk=2\n[s]\nk=3\n", "s", "k", "1"},
        {"valeur vide", "[s]\nk=\n", "s", "k", ""},
        {"signe egal dans la valeur", "[s]\nk=a=b\n", "s", "k", "a=b"},
        {"commentaire ignore", "[s]\n;k=1\nk=2\n", "s", "k", "2"},
        {"marque d'ordre", "\xEF\xBB\xBF[Tarvik]\r\nMAJ=auto\r\n", "Tarvik", "MAJ", "auto"},
        {"pas de fin de ligne finale", "[s]\nk=dernier", "s", "k", "dernier"},
        {"lignes vides a la fin", "[s]\nk=v\n\n\n\n", "s", "k", "v"},
        {"ligne sans egal", "[s]\nk\nk2=v\n", "s", "k2", "v"},
        {"ligne sans egal cherchee", "[s]\nk\n", "s", "k", ""},
        {"crochet non ferme", "[s\nk=v\n", "s", "k", "v"},
        {"UTF-8", "[s]\nInfos=Ce logiciel ne sera plus mis \xC3\xA0 jour.\n", "s", "Infos",
         "Ce logiciel ne sera plus mis à jour."},
        {"Latin-1 d'un ancien fichier", "[s]\nInfos=mis \xE0 jour\n", "s", "Infos", "mis à jour"},
        {"octets nuls et binaires", QByteArray("[s]\n\x00\x01\xFF\xFE=x\nk=v\n", 15), "s", "k", "v"},
        {"fichier vide", "", "s", "k", ""},
        // Double quotes around the whole value are not part of it.
        {"valeur entre guillemets", "[s]\nname2=\"val2\"\n", "s", "name2", "val2"},
        {"guillemets et blancs", "[s]\nURL =  \" http://a/ \"  \r\n", "s", "URL", " http://a/ "},
        {"guillemets vides", "[s]\nk=\"\"\n", "s", "k", ""},
        {"guillemet seul", "[s]\nk=\"\n", "s", "k", "\""},
        {"guillemet ouvrant seul", "[s]\nk=\"abc\n", "s", "k", "\"abc"},
        {"guillemets dans la valeur", "[s]\nk=a \"b\"\n", "s", "k", "a \"b\""},
        {"guillemets en tete et en fin", "[s]\nk=\"a\" \"b\"\n", "s", "k", "a\" \"b"},
        // The default, its trailing blanks removed, when nothing is found.
        {"defaut", base, "Tarvik", "absente", "defaut", "defaut"},
        {"blancs finaux du defaut", base, "Tarvik", "absente", "default", "default  "},
        {"blancs du defaut en tete gardes", base, "Autre", "MAJ", "  d", "  d\t "},
        {"defaut ignore quand la cle existe", base, "Tarvik", "MAJ", "auto", "defaut"},
        // At most the buffer size less one characters, the default too.
        {"tampon de 1", six, "s", "k", "", "", 1},
        {"tampon de 4", six, "s", "k", "val", "", 4},
        {"tampon de 5", six, "s", "k", "vale", "", 5},
        {"tampon de 5, guillemets", "[s]\nk=\"valeur\"\n", "s", "k", "vale", "", 5},
        {"defaut dans un tampon de 4", six, "s", "absente", "def", "defaut", 4},
    };
    // The file is rewritten before each case, so no case sees an earlier one's content; the case
    // name labels any failure.
    for (const Cas& c : cas) {
        ecrire(c.fichier);
        EXPECT_EQ(LireChaineProfil(QString::fromUtf8(c.section), QString::fromUtf8(c.cle), QString::fromUtf8(c.defaut),
                                   c.tampon, chemin()),
                  QString::fromUtf8(c.attendu))
            << c.nom;
    }
}

TEST_F(ProfilTest, FichierAbsentOuDossierDonneLeDefaut)
{
    const QString s = QStringLiteral("s"), k = QStringLiteral("k");
    // A missing file is not an error: the default comes back, here null.
    EXPECT_EQ(LireChaineProfil(s, k, QString(), 255, chemin(QStringLiteral("absent.ini"))), QString());
    EXPECT_EQ(LireChaineProfil(s, k, QStringLiteral("defaut"), 255, chemin(QStringLiteral("absent.ini"))),
              QStringLiteral("defaut"));
    // The folder itself is passed as the file path; opening it fails and the default is returned.
    EXPECT_EQ(LireChaineProfil(s, k, QString(), 255, dossier.path()), QString());
}

TEST_F(ProfilTest, UneLectureRendAuPlusLaTailleDuTamponMoinsUn)
{
    // 300 characters, more than the 254 that the default buffer can return.
    const QString longue = QString(300, QLatin1Char('a')) ;
    ecrire("[Tarvik]\nInfos=" + longue.toUtf8() + "\n");
    EXPECT_EQ(lire(QStringLiteral("Tarvik"), QStringLiteral("Infos")), longue.left(254));
    // A buffer of 10 returns the first 9 characters.
    EXPECT_EQ(LireChaineProfil(QStringLiteral("Tarvik"), QStringLiteral("Infos"), QString(), 10, chemin()),
              longue.left(9));
    // The default goes through the same buffer.
    EXPECT_EQ(lire(QStringLiteral("Tarvik"), QStringLiteral("absente"), longue), longue.left(254));
    // A character outside the basic plane is never cut in half.
    ecrire("[s]\nk=" + (QString(253, QLatin1Char('b')) + QStringLiteral("\U0001F600")).toUtf8() + "\n");
    // 253 plain characters plus one character that takes two UTF-16 units make 255 units, over the
    // 254 limit. The whole character is dropped rather than only its second unit, leaving 253.
    EXPECT_EQ(lire(QStringLiteral("s"), QStringLiteral("k")), QString(253, QLatin1Char('b')));
}

TEST_F(ProfilTest, UnFichierDeCentMegaOctetsSeLitSansEtreTenuEnMemoire)
{
    // A read holds one block of the file and the head of one line, whatever the file's size: 100
    // MB of short lines, then a line of 100 MB, both before the key asked for.
    const QByteArray courtes = QByteArray("k=v\n").repeated(1 << 18);
    // 1 MiB with no line end; 100 copies make one 100 MiB line.
    const QByteArray x(1 << 20, 'x');
    struct Cas {
        const char* nom;
        QByteArray avant;
        // A reference, so the table holds no copy of either 1 MiB block; both named blocks outlive
        // the vector.
        const QByteArray& bloc;
        QByteArray apres;
        QString cle;
        QString attendu;
    };
    const std::vector<Cas> cas = {
        {"lignes courtes", "[s]\n", courtes, "cle=trouvee\n", QStringLiteral("cle"), QStringLiteral("trouvee")},
        {"une longue ligne", "[s]\nlongue=\"", x, "\"\ncle=trouvee\n", QStringLiteral("cle"),
         QStringLiteral("trouvee")},
        {"une longue valeur entre guillemets", "[s]\nlongue=\"", x, "\"\ncle=trouvee\n", QStringLiteral("longue"),
         QString(254, QLatin1Char('x'))},
    };
    for (const Cas& c : cas) {
        {
            QFile f(chemin());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.avant);
            // A short write would leave a smaller file than the case means to test, so it stops
            // the test.
            for (int i = 0; i < 100; ++i)
                ASSERT_EQ(f.write(c.bloc), c.bloc.size());
            f.write(c.apres);
        }
        // Taken after the file is written, so the baseline already includes the blocks; the read
        // may raise the peak by under 20 MiB, a fifth of the file.
        const PicMemoire pic;
        EXPECT_EQ(lire(QStringLiteral("s"), c.cle), c.attendu) << c.nom;
        // Checked only where the platform lets the peak be measured.
        if (PicMemoire::kMesurable) {
            EXPECT_LT(pic.hausseKo(), 20 * 1024) << c.nom;
        }
    }
}

// The first write creates the file with LF line ends. Sections are added in call order and keep
// the spelling first given, yet a read with different case still finds them.
TEST_F(ProfilTest, EcrireCreeLeFichierEtLaSection)
{
    const QString tarvik = QStringLiteral("tarvik");
    ASSERT_TRUE(EcrireChaineProfil(tarvik, QStringLiteral("Version"), QStringLiteral("20131009-09h00"), chemin()));
    ASSERT_TRUE(EcrireChaineProfil(tarvik, QStringLiteral("MAJ"), QStringLiteral("auto"), chemin()));
    ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("autre"), QStringLiteral("k"), QStringLiteral("v"), chemin()));
    EXPECT_EQ(contenu(), QByteArray("[tarvik]\nVersion=20131009-09h00\nMAJ=auto\n[autre]\nk=v\n"));
    EXPECT_EQ(lire(QStringLiteral("Tarvik"), QStringLiteral("version")), QStringLiteral("20131009-09h00"));
}

TEST_F(ProfilTest, EcrireRemplaceEnPlaceEtGardeToutLeReste)
{
    // Holds comments, blank lines, a key spelled "maj = " with blanks, and a last line with no
    // line end.
    const QByteArray avant = "; reglages\r\n[Autre]\r\nMAJ=auto\r\n\r\n[TARVIK]\r\nVersion=20131004-09h00\r\n"
                             "maj = auto\r\n; fin\r\n\r\n[Dernier]\r\nx=1";
    ecrire(avant);
    const QString tarvik = QStringLiteral("Tarvik");
    // Matches "maj = auto" without regard to case and swaps only the value, keeping the line's own
    // spelling and blanks.
    ASSERT_TRUE(EcrireChaineProfil(tarvik, QStringLiteral("MAJ"), QStringLiteral("manuel"), chemin()));
    // The new key goes after the section's last non-blank line (the "; fin" comment), ahead of the
    // blank line that separates sections.
    ASSERT_TRUE(EcrireChaineProfil(tarvik, QStringLiteral("RETRAITE"), QStringLiteral("oui"), chemin()));
    // The key keeps its spelling, the new key joins its section, the line ends stay CR LF.
    EXPECT_EQ(contenu(), QByteArray("; reglages\r\n[Autre]\r\nMAJ=auto\r\n\r\n[TARVIK]\r\nVersion=20131004-09h00\r\n"
                                    "maj = manuel\r\n; fin\r\nRETRAITE=oui\r\n\r\n[Dernier]\r\nx=1"));
    // A key added to the last section, which has no final line end.
    ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("Dernier"), QStringLiteral("y"), QStringLiteral("2"), chemin()));
    // The bare "x=1" first receives the file's CR LF, then the new key follows.
    EXPECT_TRUE(contenu().endsWith("[Dernier]\r\nx=1\r\ny=2\r\n"));
}

TEST_F(ProfilTest, EcrireGardeLesFinsDeLigneDuFichier)
{
    // A value replaced, a key added to a section, a section added after a last line without its
    // line end: every line written ends as the file's first line does.
    for (const QByteArray& nl : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        ecrire("; c" + nl + "[a]" + nl + "k=1" + nl + nl + "[b]" + nl + "x=1");
        ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("22"), chemin()));
        ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("3"), chemin()));
        ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("c"), QStringLiteral("y"), QStringLiteral("4"), chemin()));
        // The blank line after section a stays below the added key, and the new section c is
        // appended after the end given to "x=1".
        EXPECT_EQ(contenu(), "; c" + nl + "[a]" + nl + "k=22" + nl + "n=3" + nl + nl + "[b]" + nl + "x=1" + nl + "[c]"
                      + nl + "y=4" + nl)
            << nl.toHex().toStdString();
        EXPECT_EQ(lire(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("22"));
        EXPECT_EQ(lire(QStringLiteral("c"), QStringLiteral("y")), QStringLiteral("4"));
    }
}

TEST_F(ProfilTest, UneLigneAjouteeNAvalePasLaLigneVideQuiLaSuit)
{
    // Lines ending with CR, and a blank line ending with LF where the key goes: the key's line ends
    // with CR LF, or its CR would take that LF for its own and the blank line would be gone.
    ecrire("[a]\rx=1\n\n[b]\r");
    ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("a"), QStringLiteral("n"), QStringLiteral("2"), chemin()));
    // The existing LF stays after the CR LF of the added line, so the blank line survives.
    EXPECT_EQ(contenu(), QByteArray("[a]\rx=1\nn=2\r\n\n[b]\r"));
}

TEST_F(ProfilTest, EcrireGardeLaMarqueDOrdreEtLesLignesLatin1)
{
    // A byte order mark at the start, and a Latin-1 line in another section that the write must
    // not touch.
    ecrire("\xEF\xBB\xBF[s]\nk=1\n[t]\nInfos=mis \xE0 jour\n");
    ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("été"), chemin()));
    // The new value is stored as UTF-8, while the other section's line is left byte for byte.
    EXPECT_EQ(contenu(), QByteArray("\xEF\xBB\xBF[s]\nk=\xC3\xA9t\xC3\xA9\n[t]\nInfos=mis \xE0 jour\n"));
    EXPECT_EQ(lire(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("été"));
    EXPECT_EQ(lire(QStringLiteral("t"), QStringLiteral("Infos")), QStringLiteral("mis à jour"));
}

TEST_F(ProfilTest, EcritureRefuseeLaisseLeFichierIntact)
{
    const QByteArray avant = "[s]\nk=1\n";
    ecrire(avant);
    struct Cas {
        const char* nom;
        const char* section;
        const char* cle;
        const char* valeur;
    };
    // Each input would add a line, a section header or a comment, or would leave no key once
    // trimmed. After every refusal the same file is compared with its first bytes.
    const std::vector<Cas> cas = {
        {"saut de ligne dans la valeur", "s", "k", "a\n[s]\nk=pirate"},
        {"retour chariot dans la valeur", "s", "k", "a\rb"},
        {"egal dans la cle", "s", "k=2", "v"},
        {"cle vide", "s", " ", "v"},
        {"cle en forme de section", "s", "[x", "v"},
        {"cle en forme de commentaire", "s", ";x", "v"},
        {"crochet dans la section", "s]", "k", "v"},
        {"saut de ligne dans la section", "s\n[t", "k", "v"},
    };
    for (const Cas& c : cas) {
        EXPECT_FALSE(EcrireChaineProfil(QString::fromUtf8(c.section), QString::fromUtf8(c.cle),
                                        QString::fromUtf8(c.valeur), chemin()))
            << c.nom;
        EXPECT_EQ(contenu(), avant) << c.nom;
    }
}

TEST_F(ProfilTest, EcritureImpossibleEstSignaleeSansDommage)
{
    // A read-only file: refused, left as it was.
    ecrire("[s]\nk=1\n");
    // Read-only for owner and group, so the write has to fail rather than replace the file.
    QFile::setPermissions(chemin(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QString s = QStringLiteral("s"), k = QStringLiteral("k"), v = QStringLiteral("v");
    EXPECT_FALSE(EcrireChaineProfil(s, k, QStringLiteral("2"), chemin()));
    EXPECT_EQ(contenu(), QByteArray("[s]\nk=1\n"));
    // A folder that cannot be written to, a folder that does not exist, a folder in place of the file.
    EXPECT_FALSE(EcrireChaineProfil(s, k, v, QStringLiteral("/proc/self/essai.ini")));
    EXPECT_FALSE(EcrireChaineProfil(s, k, v, chemin(QStringLiteral("absent/essai.ini"))));
    // A folder cannot be written as the file.
    EXPECT_FALSE(EcrireChaineProfil(s, k, v, dossier.path()));
}

TEST_F(ProfilTest, EcrireGardeLesDroitsDuFichier)
{
    ecrire("[s]\nk=1\n");
    const auto droits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
        | QFileDevice::WriteUser;
    ASSERT_TRUE(QFile::setPermissions(chemin(), droits));
    ASSERT_TRUE(EcrireChaineProfil(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("2"), chemin()));
    // The write keeps the mode set just before, instead of leaving a new file with some other
    // mode.
    EXPECT_EQ(QFile::permissions(chemin()), droits);
    // Nothing is left beside the file by the write.
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("essai.ini")});
}

} // namespace
