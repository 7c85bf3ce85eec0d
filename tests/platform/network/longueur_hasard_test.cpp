// Random Content-Length values thrown at the length rule: a length written in any form the rule
// allows reads back as itself, one change that breaks the form makes it unknown, and no bytes at
// all read as anything but digits.
#include "platform/network/Transfert.h"

#include <QList>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using platform::LongueurAnnoncee;

namespace {

QByteArray blancs(std::mt19937& alea)
{
    static const char kBlancs[] = {' ', '\t'};
    QByteArray b;
    for (int n = std::uniform_int_distribution<int>(0, 2)(alea); n > 0; --n)
        b += kBlancs[std::uniform_int_distribution<int>(0, 1)(alea)];
    return b;
}

// `longueur` as a server may write it: leading zeros, blanks, repeated in another header or in a
// list in the same one.
std::vector<QByteArray> ecrire(qint64 longueur, int fois, std::mt19937& alea)
{
    std::vector<QByteArray> valeurs;
    for (int i = 0; i < fois; ++i) {
        const QByteArray texte = blancs(alea) + QByteArray(std::uniform_int_distribution<int>(0, 3)(alea), '0')
            + QByteArray::number(longueur) + blancs(alea);
        if (valeurs.empty() || std::uniform_int_distribution<int>(0, 1)(alea))
            valeurs.push_back(texte);
        else
            valeurs.back() += ',' + texte;
    }
    return valeurs;
}

std::string montrer(const std::vector<QByteArray>& valeurs)
{
    std::string texte;
    for (const QByteArray& v : valeurs)
        texte += "[" + v.toStdString() + "]";
    return texte;
}

class LongueurAuHasard : public ::testing::TestWithParam<unsigned> {};

TEST_P(LongueurAuHasard, FormesPermisesEtFormesCassees)
{
    std::mt19937 alea(GetParam());
    for (int essai = 0; essai < 20000; ++essai) {
        const int chiffres = std::uniform_int_distribution<int>(1, 18)(alea);
        qint64 plafond = 1;
        for (int i = 0; i < chiffres; ++i)
            plafond *= 10;
        const qint64 longueur = std::uniform_int_distribution<qint64>(0, plafond - 1)(alea);
        const int fois = std::uniform_int_distribution<int>(1, 3)(alea);
        const std::vector<QByteArray> valeurs = ecrire(longueur, fois, alea);
        ASSERT_EQ(LongueurAnnoncee(valeurs), longueur) << montrer(valeurs);

        std::vector<QByteArray> casse = valeurs;
        QByteArray& une = casse[std::uniform_int_distribution<size_t>(0, casse.size() - 1)(alea)];
        switch (std::uniform_int_distribution<int>(0, 5)(alea)) {
        case 0: { // a sign, a letter or a dot somewhere
            static const char kIntrus[] = "+-xX.;e_/";
            const int ou = std::uniform_int_distribution<int>(0, int(une.size()))(alea);
            une.insert(ou, kIntrus[std::uniform_int_distribution<int>(0, int(sizeof kIntrus) - 2)(alea)]);
            break;
        }
        case 1: // another length beside it, in the list or in a header of its own
            if (std::uniform_int_distribution<int>(0, 1)(alea))
                une += ',' + QByteArray::number(longueur + std::uniform_int_distribution<qint64>(1, 1000)(alea));
            else
                casse.push_back(QByteArray::number(longueur + std::uniform_int_distribution<qint64>(1, 1000)(alea)));
            break;
        case 2: // more than any length can be
            une = QByteArray::number(std::uniform_int_distribution<int>(1, 9)(alea)) + QByteArray(19, '0')
                + QByteArray::number(longueur);
            break;
        case 3: // an empty item among the repeated ones
            une += std::uniform_int_distribution<int>(0, 1)(alea) ? QByteArray(",") : QByteArray(", ,");
            break;
        case 4: // nothing but blanks
            une = blancs(alea);
            break;
        case 5: // an empty header among the others
            casse.push_back(blancs(alea));
            break;
        }
        ASSERT_EQ(LongueurAnnoncee(casse), -1) << montrer(casse);
    }
}

TEST_P(LongueurAuHasard, OctetsQuelconques)
{
    std::mt19937 alea(GetParam());
    static const QByteArray kOctets = QByteArray("0123456789 ,\t+-x\r\n", 18) + QByteArray(1, '\0') + "\xFF";
    for (int essai = 0; essai < 20000; ++essai) {
        QByteArray texte;
        for (int n = std::uniform_int_distribution<int>(0, 40)(alea); n > 0; --n)
            texte += kOctets[std::uniform_int_distribution<int>(0, int(kOctets.size()) - 1)(alea)];
        const qint64 n = LongueurAnnoncee({texte});
        ASSERT_GE(n, -1);
        if (n < 0)
            continue;
        // Read only from digits, the same number in every item.
        for (const QByteArray& element : texte.split(',')) {
            const QByteArray chiffres = element.trimmed();
            ASSERT_FALSE(chiffres.isEmpty()) << texte.toHex().constData();
            ASSERT_TRUE(std::all_of(chiffres.begin(), chiffres.end(), [](char c) { return c >= '0' && c <= '9'; }))
                << texte.toHex().constData();
            ASSERT_EQ(chiffres.toLongLong(), n) << texte.toHex().constData();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Graines, LongueurAuHasard, ::testing::Values(1u, 20131009u, 424242u));

} // namespace
