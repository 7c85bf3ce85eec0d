// Random files thrown at the INI reader and writer: nothing may crash, a written key must read
// back, no other line of the file may change, and no other key may read otherwise.
#include "platform/system/Profil.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using platform::EcrireChaineProfil;
using platform::LireChaineProfil;

namespace {

const std::vector<QByteArray> kMorceaux = {
    "[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", "\xEF\xBB\xBF", QByteArray(1, '\0'), "\xE0", "\xC3",
    "\xC3\xA9", "\xFF", "s", "S", "k", "K", "[s]", "[S]\r\n", "k=", "K = v", "[t]\n", "MAJ", "Tarvik",
};
const QStringList kSections = {QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("Tarvik"),
                               QStringLiteral("absente")};
const QStringList kCles = {QStringLiteral("k"), QStringLiteral("K"), QStringLiteral("MAJ"), QStringLiteral("v"),
                           QStringLiteral("nouvelle")};

QByteArray fichierAuHasard(std::mt19937& alea)
{
    QByteArray octets;
    const int n = std::uniform_int_distribution<int>(0, 120)(alea);
    for (int i = 0; i < n; ++i) {
        switch (std::uniform_int_distribution<int>(0, 9)(alea)) {
        case 0:
            octets += char(std::uniform_int_distribution<int>(0, 255)(alea));
            break;
        case 1:
            octets += QByteArray(std::uniform_int_distribution<int>(1, 600)(alea), 'x');
            break;
        default:
            octets += kMorceaux[std::uniform_int_distribution<size_t>(0, kMorceaux.size() - 1)(alea)];
        }
    }
    return octets;
}

// A random value that reads back as written whatever the rule for blanks and quotes around a
// value (that rule has its own cases): it neither starts nor ends with a blank or a quote.
QString valeurAuHasard(std::mt19937& alea)
{
    static const QString lettres = QStringLiteral(" abcXYZ019=[];#\"'\tàéç€");
    static const QString bords = QStringLiteral("abcXYZ019=[];#àéç€");
    auto une = [&alea](const QString& parmi) {
        return parmi.at(std::uniform_int_distribution<int>(0, int(parmi.size()) - 1)(alea));
    };
    QString v;
    const int n = std::uniform_int_distribution<int>(0, 300)(alea);
    for (int i = 0; i < n; ++i)
        v += une(i == 0 || i == n - 1 ? bords : lettres);
    return v;
}

// One line of a file as bytes: its text and its line end (CR LF, LF, CR, or none for a last line
// without one).
struct LigneBrute {
    QByteArray texte;
    QByteArray fin;
    bool operator==(const LigneBrute& autre) const { return texte == autre.texte && fin == autre.fin; }
};

std::vector<LigneBrute> lignesDe(const QByteArray& octets)
{
    std::vector<LigneBrute> lignes;
    qsizetype i = 0;
    while (i < octets.size()) {
        qsizetype j = i;
        while (j < octets.size() && octets.at(j) != '\n' && octets.at(j) != '\r')
            ++j;
        LigneBrute l{octets.mid(i, j - i), QByteArray()};
        if (j < octets.size()) {
            const bool crlf = octets.at(j) == '\r' && j + 1 < octets.size() && octets.at(j + 1) == '\n';
            l.fin = octets.mid(j, crlf ? 2 : 1);
        }
        i = j + l.fin.size();
        lignes.push_back(l);
    }
    return lignes;
}

// Whether a line gives a value to `cle`: the name before its first "=", blanks around it aside and
// without regard to case, read as UTF-8 or, failing that, as Latin-1.
bool nommeLaCle(const QByteArray& texte, const QString& cle)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString t = utf8.decode(texte);
    if (utf8.hasError())
        t = QString::fromLatin1(texte);
    const qsizetype egal = t.indexOf(QLatin1Char('='));
    return egal >= 0 && t.left(egal).trimmed().compare(cle, Qt::CaseInsensitive) == 0;
}

// What a write of `cle` in `section` changed beyond its own lines, said, or nothing. Every
// other line is kept byte for byte, line end included (a last line without one may gain one, as
// lines come after it): between the lines that the files share at their start and at their end,
// the old file has at most one line, of the key, and the new one the key's line, after the
// section's header when the section is new.
std::string ecartHorsDeNosLignes(QByteArray avant, QByteArray apres, const QString& section, const QString& cle)
{
    const QByteArray bom("\xEF\xBB\xBF");
    if (avant.startsWith(bom) != apres.startsWith(bom))
        return "byte-order mark added or lost";
    if (avant.startsWith(bom)) {
        avant.remove(0, bom.size());
        apres.remove(0, bom.size());
    }
    const std::vector<LigneBrute> a = lignesDe(avant);
    const std::vector<LigneBrute> n = lignesDe(apres);
    size_t debut = 0;
    while (debut < a.size() && debut < n.size() && a[debut] == n[debut])
        ++debut;
    size_t fin = 0;
    while (fin < a.size() - debut && fin < n.size() - debut && a[a.size() - 1 - fin] == n[n.size() - 1 - fin])
        ++fin;
    const std::vector<LigneBrute> retirees(a.begin() + debut, a.end() - fin);
    std::vector<LigneBrute> ajoutees(n.begin() + debut, n.end() - fin);
    if (retirees.empty() && ajoutees.empty())
        return {};
    if (retirees.size() > 1)
        return "lines " + std::to_string(debut) + " to " + std::to_string(debut + retirees.size() - 1) + " changed";
    bool remplacee = false;
    if (retirees.size() == 1) {
        const LigneBrute& r = retirees.front();
        const bool derniere = debut + 1 == a.size() && r.fin.isEmpty();
        if (derniere && !ajoutees.empty() && ajoutees.front().texte == r.texte && !ajoutees.front().fin.isEmpty())
            ajoutees.erase(ajoutees.begin());
        else if (nommeLaCle(r.texte, cle))
            remplacee = true;
        else
            return "line " + std::to_string(debut) + " changed: " + r.texte.toStdString();
    }
    const QByteArray entete = '[' + section.toUtf8() + ']';
    if (!remplacee && ajoutees.size() == 2 && ajoutees.front().texte == entete)
        ajoutees.erase(ajoutees.begin());
    if (ajoutees.size() != 1 || !nommeLaCle(ajoutees.front().texte, cle))
        return "lines added that are not the key's";
    return {};
}

// Four series of random files, each from its own seed, so that they run side by side: every
// write is synced to the disk, and one long series would be the slowest test of all. A write must
// read back, keep every line but its own and leave every other key, the same key in other
// sections included, reading as before.
class ProfilFuzz : public ::testing::TestWithParam<unsigned> {};

TEST_P(ProfilFuzz, FichiersAuHasard)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("fuzz.ini"));
    std::mt19937 alea(GetParam());
    for (int essai = 0; essai < 375; ++essai) {
        const QByteArray octets = fichierAuHasard(alea);
        {
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(octets);
        }
        std::map<std::pair<QString, QString>, QString> avant;
        for (const QString& s : kSections) {
            for (const QString& k : kCles) {
                const QString v = LireChaineProfil(s, k, QString(), 255, chemin);
                ASSERT_LE(v.size(), 254);
                avant[{s, k}] = v;
            }
        }
        const QString section = kSections[std::uniform_int_distribution<int>(0, int(kSections.size()) - 1)(alea)];
        const QString cle = kCles[std::uniform_int_distribution<int>(0, int(kCles.size()) - 1)(alea)];
        const QString valeur = valeurAuHasard(alea);
        const std::string temoin = "essai " + std::to_string(essai) + " [" + section.toStdString() + "] "
            + cle.toStdString() + "\nfichier: " + octets.toHex().toStdString();
        ASSERT_TRUE(EcrireChaineProfil(section, cle, valeur, chemin)) << temoin;
        QFile ecrit(chemin);
        ASSERT_TRUE(ecrit.open(QIODevice::ReadOnly));
        const QByteArray apres = ecrit.readAll();
        ASSERT_EQ(ecartHorsDeNosLignes(octets, apres, section, cle), std::string())
            << temoin << "\necrit: " << apres.toHex().toStdString();
        for (const auto& [paire, ancienne] : avant) {
            const QString lue = LireChaineProfil(paire.first, paire.second, QString(), 255, chemin);
            const bool cible = paire.first.compare(section, Qt::CaseInsensitive) == 0
                && paire.second.compare(cle, Qt::CaseInsensitive) == 0;
            ASSERT_EQ(lue, cible ? valeur.left(254) : ancienne)
                << temoin << "\nlu dans [" << paire.first.toStdString() << "] " << paire.second.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graines, ProfilFuzz, ::testing::Values(20131009u, 20131010u, 20131011u, 20131012u));

} // namespace
