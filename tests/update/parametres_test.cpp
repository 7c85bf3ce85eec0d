/*
 * Exercises the settings-file half of the update module: where the file lives, how CreerIniMAJ
 * writes it only when it is absent, how LireParametresMAJ fills gSection, gVersionIni and gMAJ,
 * and when the one-time end-of-updates notice is shown and recorded. Each test works in the
 * fixture's folder through ecrireIni, contenuIni and ini(), and reads the message boxes that were
 * asked for from boites. Several cases cover a file that cannot be written, a full disk and a
 * folder closed to new files. They check that a failed write leaves the file as it was and lets
 * the notice come back at the next start.
 */
#include "tests/common/DisqueContraint.h"
#include "tests/update/EnvironnementMAJ.h"

#include <QDateTime>
#include <QDir>

using namespace basMiseAJour;

namespace {

// Thirty-eight blanks, as texteRetraite puts them between the notice's first and second lines.
const QString kBlancs38 = QString(38, QLatin1Char(' '));

// Expected notice for a year before 2014, built like the first branch of texteRetraite, with CRLF
// line ends.
QString noticeAvant2014()
{
    return QStringLiteral("Le temps passant..,\r\n") + kBlancs38
        + QStringLiteral("l'heure de la retraite a sonné.\r\n"
                         "\r\n"
                         "Les logiciels QUILLFERN ne feront plus l'objet de MAJ\r\n"
                         " à partir du 01/01/2014\r\n"
                         "\r\n"
                         "Ceci est donc la dernière mise à jour.\r\n"
                         "\r\n"
                         "Odilon VERNAC");
}

// Expected notice from 2014 on: its MAJ line keeps a trailing blank, and the closing sentence of
// the earlier text is dropped.
QString noticeDepuis2014()
{
    return QStringLiteral("Le temps passant..,\r\n") + kBlancs38
        + QStringLiteral("l'heure de la retraite a sonné.\r\n"
                         "\r\n"
                         "Les logiciels QUILLFERN ne font plus l'objet de MAJ \r\n"
                         "depuis le 01/01/2014\r\n"
                         "\r\n"
                         "Odilon VERNAC");
}

using ParametresTest = EnvironnementMAJ;

// CheminIni joins the program folder and the file name with exactly one slash, so the root folder
// gives no doubled separator.
TEST_F(ParametresTest, CheminDuFichierUnSeulSeparateur)
{
    const std::vector<std::pair<QString, QString>> cas = {
        {QStringLiteral("/"), QStringLiteral("/Tarvik.ini")},
        {QStringLiteral("/opt/tarvik"), QStringLiteral("/opt/tarvik/Tarvik.ini")},
    };
    for (const auto& [dossierProgramme, attendu] : cas) {
        platform::RemplacerDossierProgramme(dossierProgramme);
        EXPECT_EQ(CheminIni(), attendu);
    }
}

// With no file, LireParametresMAJ sets the version to "0" and returns before reading MAJ, so gMAJ
// keeps whatever it held.
TEST_F(ParametresTest, PremierDemarrageCreeLeFichierDansLOrdre)
{
    gMAJ = QStringLiteral("inchange");
    LireParametresMAJ();
    EXPECT_EQ(gVersionIni, QStringLiteral("0"));
    EXPECT_EQ(gSection, QStringLiteral("Tarvik"));
    EXPECT_EQ(gMAJ, QStringLiteral("inchange"));

    // CreerIniMAJ lowers the section name and writes Version, MAJ and Infos in that order with
    // plain LF line ends. The next read puts the section back to the program name and still finds
    // the lowercase section.
    CreerIniMAJ();
    EXPECT_EQ(gSection, QStringLiteral("tarvik"));
    EXPECT_EQ(contenuIni(),
              QStringLiteral("[tarvik]\nVersion=20131009-09h00\nMAJ=auto\nInfos=Ce logiciel ne sera plus mis à jour.\n")
                  .toUtf8());

    LireParametresMAJ();
    EXPECT_EQ(gSection, QStringLiteral("Tarvik"));
    EXPECT_EQ(gVersionIni, QStringLiteral("20131009-09h00"));
    EXPECT_EQ(gMAJ, QStringLiteral("auto"));
    // The stamp written is the current build's, not the previous one, so no notice is due.
    EXPECT_TRUE(boites.messages.empty());
}

// A file that already exists is left alone: CreerIniMAJ returns before it touches gSection, and a
// missing Version key then reads as empty rather than "0".
TEST_F(ParametresTest, UnFichierExistantNEstJamaisComplete)
{
    const QByteArray avant = "[Tarvik]\r\nMAJ=auto\r\n";
    ecrireIni(avant);
    gSection = QStringLiteral("avant");
    CreerIniMAJ();
    EXPECT_EQ(contenuIni(), avant);
    EXPECT_EQ(gSection, QStringLiteral("avant"));
    LireParametresMAJ();
    EXPECT_EQ(gVersionIni, QString());
    EXPECT_EQ(gMAJ, QStringLiteral("auto"));
}

TEST_F(ParametresTest, UnDemarrageQuiNEcritRienRetireLesRestesDUneEcritureTuee)
{
    // A write killed at an earlier start left its temporary file; this start only reads.
    const QByteArray avant = "[tarvik]\nVersion=20131009-09h00\nMAJ=auto\n";
    ecrireIni(avant);
    const QString reste = dossier.filePath(QStringLiteral("Tarvik.ini.tmp-Ab12Cd"));
    {
        QFile f(reste);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[tarvik]\nVersion=20131009-09h00\n");
        ASSERT_TRUE(f.flush());
        // The leftover is backdated an hour. The test expects it to be gone after a start that
        // only reads and finds the file already there.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    LireParametresMAJ();
    CreerIniMAJ();
    EXPECT_FALSE(QFile::exists(reste));
    EXPECT_EQ(contenuIni(), avant);
    EXPECT_EQ(gMAJ, QStringLiteral("auto"));
}

// A section name in capitals is still found, and a 300-character value comes back cut to 254
// characters by the profile read.
TEST_F(ParametresTest, SectionEnMajusculesEtValeurTropLongue)
{
    ecrireIni("[TARVIK]\r\nVersion=" + QByteArray(300, '7') + "\r\nMAJ=manuel\r\n");
    LireParametresMAJ();
    EXPECT_EQ(gVersionIni, QString(254, QLatin1Char('7')));
    EXPECT_EQ(gMAJ, QStringLiteral("manuel"));
}

// The notice is due when the file's Version equals the previous build's stamp and RETRAITE reads
// empty. A key with no value, or with only blanks, counts as empty. The wording follows the year
// given to annee().
TEST_F(ParametresTest, AvisDeRetraiteUneFoisSelonLAnnee)
{
    struct Cas {
        int annee;
        QByteArray retraite; // line added to the file, if any
        QString texte;
    };
    const std::vector<Cas> cas = {
        {2013, "", noticeAvant2014()},
        {2013, "RETRAITE=\n", noticeAvant2014()},
        {2014, "", noticeDepuis2014()},
        {2031, "RETRAITE=  \n", noticeDepuis2014()},
    };
    for (const Cas& c : cas) {
        boites.messages.clear();
        annee(c.annee);
        ecrireIni("[tarvik]\nVersion=20131004-09h00\nMAJ=auto\n" + c.retraite);
        LireParametresMAJ();
        ASSERT_EQ(boites.messages.size(), 1u) << c.annee;
        EXPECT_EQ(boites.messages[0].texte, c.texte) << c.annee;
        EXPECT_EQ(boites.messages[0].boutons, platform::vbOKOnly + platform::vbInformation);
        EXPECT_EQ(boites.messages[0].titre, QStringLiteral("Tarvik"));
        // The mode read before the notice stays in memory; the file says "manuel" from now on.
        EXPECT_EQ(gMAJ, QStringLiteral("auto"));
        // LireIni reads back with the program-name section, although the file's section is
        // lowercase.
        EXPECT_EQ(LireIni(ini(), QStringLiteral("Tarvik"), QStringLiteral("MAJ")), QStringLiteral("manuel"));
        EXPECT_EQ(LireIni(ini(), QStringLiteral("Tarvik"), QStringLiteral("RETRAITE")), QStringLiteral("oui"));
        EXPECT_EQ(LireIni(ini(), QStringLiteral("Tarvik"), QStringLiteral("Version")),
                  QStringLiteral("20131004-09h00"));

        // With RETRAITE now "oui", the second read shows nothing and picks up the MAJ value that
        // the notice wrote.
        LireParametresMAJ();
        EXPECT_EQ(boites.messages.size(), 1u) << "shown again in " << c.annee;
        EXPECT_EQ(gMAJ, QStringLiteral("manuel"));
    }
}

// None of these gets a notice or a write: any RETRAITE value, a stamp that differs only in case
// (the match is exact), the current build's stamp, or another section.
TEST_F(ParametresTest, PasDAvisHorsDuCasPrevu)
{
    const std::vector<QByteArray> fichiers = {
        "[tarvik]\nVersion=20131004-09h00\nRETRAITE=non\n",
        "[tarvik]\nVersion=20131004-09h00\nRETRAITE=0\n",
        "[tarvik]\nVersion=20131004-09H00\n",
        "[tarvik]\nVersion=20131009-09h00\n",
        "[autre]\nVersion=20131004-09h00\n",
    };
    for (const QByteArray& f : fichiers) {
        ecrireIni(f);
        LireParametresMAJ();
        EXPECT_TRUE(boites.messages.empty()) << f.toStdString();
        EXPECT_EQ(contenuIni(), f);
    }
}

// /proc/self cannot be written and holds no settings file, so creation fails quietly and the read
// falls back to "0".
TEST_F(ParametresTest, DossierEnLectureSeuleIgnore)
{
    platform::RemplacerDossierProgramme(QStringLiteral("/proc/self"));
    CreerIniMAJ();
    LireParametresMAJ();
    EXPECT_EQ(gVersionIni, QStringLiteral("0"));
    EXPECT_TRUE(boites.messages.empty());
}

// The file is read-only, so the notice's two writes fail, RETRAITE stays unset and the second
// start shows the notice again.
TEST_F(ParametresTest, AvisRepeteQuandLeFichierNePeutEtreEcrit)
{
    const QByteArray avant = "[tarvik]\nVersion=20131004-09h00\nMAJ=auto\n";
    ecrireIni(avant);
    ASSERT_TRUE(QFile::setPermissions(ini(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    LireParametresMAJ();
    LireParametresMAJ();
    EXPECT_EQ(boites.messages.size(), 2u);
    EXPECT_EQ(contenuIni(), avant);
}

// LimiteTailleFichiers caps file sizes for as long as it lives, and 16 bytes cannot hold the three
// keys.
TEST_F(ParametresTest, DisquePleinNiFichierVideNiReglagesPerdus)
{
    {
        LimiteTailleFichiers limite(16);
        CreerIniMAJ();
    }
    // Never an empty file that would stand for settings: none, so the next start creates it.
    EXPECT_EQ(contenuIni(), QByteArray("<absent>"));

    const QByteArray avant = "[tarvik]\nVersion=20131004-09h00\nMAJ=auto\nInfos=Ce logiciel ne sera plus mis \xC3\xA0 jour.\n";
    ecrireIni(avant);
    {
        // A cap at the file's current size refuses any write that makes the file longer, so
        // neither MAJ=manuel nor RETRAITE=oui can be stored.
        LimiteTailleFichiers limite(avant.size());
        LireParametresMAJ();
        LireParametresMAJ();
    }
    EXPECT_EQ(contenuIni(), avant);
    // The notice's writes failed, so it is due again.
    EXPECT_EQ(boites.messages.size(), 2u);
}

// The folder refuses new files, but the file itself may be changed: the writes land, RETRAITE is
// added after the existing keys, and the notice shows only once.
TEST_F(ParametresTest, DossierFermeFichierModifiableAvisUneSeuleFois)
{
    ecrireIni("[tarvik]\nVersion=20131004-09h00\nMAJ=auto\n");
    DossierSansNouveauFichier ferme(dossier.path());
    // DossierSansNouveauFichier reports whether it managed to close the folder, and the test is
    // skipped where it could not.
    if (!ferme.actif())
        GTEST_SKIP() << "this file system lets every user create files here";
    LireParametresMAJ();
    LireParametresMAJ();
    EXPECT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(contenuIni(), QByteArray("[tarvik]\nVersion=20131004-09h00\nMAJ=manuel\nRETRAITE=oui\n"));
}

} // namespace
