// Random Content-Length values thrown at the length rules: a length written in any form the rules
// allow reads back as itself, one change that breaks the form makes it unknown, and no bytes at
// all can make the reading overflow (the sanitizer build checks that).
#include "platform/Reseau.h"

#include <gtest/gtest.h>
#include <random>

using platform::LongueurDuCorps;

namespace {

QByteArray blancs(std::mt19937& alea)
{
    static const char kBlancs[] = {' ', '\t'};
    QByteArray b;
    for (int n = std::uniform_int_distribution<int>(0, 2)(alea); n > 0; --n)
        b += kBlancs[std::uniform_int_distribution<int>(0, 1)(alea)];
    return b;
}

// `longueur` as a server may write it: leading zeros, blanks, the header repeated.
QByteArray ecrire(qint64 longueur, int fois, std::mt19937& alea)
{
    QByteArray texte;
    for (int i = 0; i < fois; ++i) {
        if (i > 0)
            texte += ',';
        texte += blancs(alea) + QByteArray(std::uniform_int_distribution<int>(0, 3)(alea), '0')
            + QByteArray::number(longueur) + blancs(alea);
    }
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
        const QByteArray texte = ecrire(longueur, fois, alea);
        ASSERT_EQ(LongueurDuCorps({}, true, texte), longueur) << texte.constData();
        ASSERT_EQ(LongueurDuCorps({}, false, texte), -1);
        ASSERT_EQ(LongueurDuCorps("chunked", true, texte), -1);

        QByteArray casse = texte;
        switch (std::uniform_int_distribution<int>(0, 4)(alea)) {
        case 0: { // a sign, a letter or a dot somewhere
            static const char kIntrus[] = "+-xX.;e_/";
            const int ou = std::uniform_int_distribution<int>(0, int(casse.size()))(alea);
            casse.insert(ou, kIntrus[std::uniform_int_distribution<int>(0, int(sizeof kIntrus) - 2)(alea)]);
            break;
        }
        case 1: // another length beside it
            casse += ',' + QByteArray::number(longueur + std::uniform_int_distribution<qint64>(1, 1000)(alea));
            break;
        case 2: // more digits than any body has
            casse = QByteArray::number(std::uniform_int_distribution<int>(1, 9)(alea))
                + QByteArray(18, '0') + QByteArray::number(longueur);
            break;
        case 3: // an empty value among the repeated ones
            casse += std::uniform_int_distribution<int>(0, 1)(alea) ? QByteArray(",") : QByteArray(", ,");
            break;
        case 4: // nothing but blanks
            casse = blancs(alea);
            break;
        }
        ASSERT_EQ(LongueurDuCorps({}, true, casse), -1) << casse.constData();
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
        const qint64 n = LongueurDuCorps({}, true, texte);
        ASSERT_GE(n, -1);
        ASSERT_LT(n, qint64(1000000000000000000)) << texte.toHex().constData();
    }
}

INSTANTIATE_TEST_SUITE_P(Graines, LongueurAuHasard, ::testing::Values(1u, 20131009u, 424242u));

} // namespace
