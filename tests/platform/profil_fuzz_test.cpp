// Random files thrown at the INI reader and writer: nothing may crash, a written key must read
// back, and no other key may change.
#include "platform/Profil.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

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

QString valeurAuHasard(std::mt19937& alea)
{
    static const QString lettres = QStringLiteral(" abcXYZ019=[];#\"'\tàéç€");
    QString v;
    const int n = std::uniform_int_distribution<int>(0, 300)(alea);
    for (int i = 0; i < n; ++i)
        v += lettres.at(std::uniform_int_distribution<int>(0, int(lettres.size()) - 1)(alea));
    // One value in four in double quotes, blanks around them or not.
    if (std::uniform_int_distribution<int>(0, 3)(alea) == 0)
        v = QStringLiteral(" \"") + v + QStringLiteral("\"");
    return v;
}

// A written value as it reads back: blanks around it and one pair of double quotes around the
// whole of it removed, then cut to the buffer.
QString relue(const QString& valeur)
{
    QString v = valeur.trimmed();
    if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
        v = v.mid(1, v.size() - 2);
    return v.left(254);
}

// Four series of random files, each from its own seed, so that they run side by side: every
// write is synced to the disk, and one long series would be the slowest test of all.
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
        ASSERT_TRUE(EcrireChaineProfil(section, cle, valeur, chemin)) << "essai " << essai;
        for (const auto& [paire, ancienne] : avant) {
            const QString lue = LireChaineProfil(paire.first, paire.second, QString(), 255, chemin);
            const bool cible = paire.first.compare(section, Qt::CaseInsensitive) == 0
                && paire.second.compare(cle, Qt::CaseInsensitive) == 0;
            const QString attendue = cible ? relue(valeur) : ancienne;
            ASSERT_EQ(lue, attendue) << "essai " << essai << " [" << paire.first.toStdString() << "] "
                                     << paire.second.toStdString() << "\nfichier: " << octets.toHex().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graines, ProfilFuzz, ::testing::Values(20131009u, 20131010u, 20131011u, 20131012u));

} // namespace
