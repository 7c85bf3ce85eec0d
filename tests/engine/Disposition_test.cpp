/*
 * Checks how a layout number decides which LAN each screen row shows, for the three-LAN Moyen
 * screen and the six-LAN TresComplexe screen. LANDeLaLigne gives the LAN on one row for a layout.
 * TireDisposition draws the layout number through Aleatoire. CalculePlacement uses the layout to
 * build the rows of an Exercice: LAN rows in layout order, then the link rows in their own order.
 * Numbers outside a table give 0 or no rows.
 */
#include "exercises/engine/Disposition.h"

#include "tests/engine/TirageScripte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Reads layout k row by row as 1-based LAN numbers; for Moyen layout 5 it gives {3, 1, 2}, the
// fifth order of 1, 2, 3.
std::vector<int> Disposition(Configuration c, int k)
{
    std::vector<int> lans;
    for (int i = 0; i < NbLAN(c); ++i)
        lans.push_back(LANDeLaLigne(c, k, i));
    return lans;
}

// The worked exercises of both screens, with their plans already made.
Exercice ExerciceMoyen()
{
    // LAN i's count and solution sit at index i - 1, so any row can be traced back to these
    // vectors.
    Exercice ex(Configuration::Moyen);
    ex.dNbPostesLAN = {100, 20, 10};
    ex.sSolLAN = {"192.168.5.0/25", "192.168.5.128/27", "192.168.5.160/28"};
    ex.sSolWAN = {"192.168.5.176/30", "192.168.5.180/30"};
    return ex;
}

Exercice ExerciceTresComplexe()
{
    Exercice ex(Configuration::TresComplexe);
    ex.dNbPostesLAN = {3000, 2500, 700, 300, 20, 5};
    ex.sSolLAN = {"10.45.0.0/20", "10.45.16.0/20", "10.45.32.0/22", "10.45.36.0/23", "10.45.38.0/27", "10.45.38.32/29"};
    ex.sSolWAN = {"10.45.38.40/30", "10.45.38.44/30", "10.45.38.48/30"};
    return ex;
}

} // namespace

TEST(Disposition, TablesDesDeuxEcrans)
{
    // FMoyen: the six orders of three LANs, in lexicographic order.
    std::vector<int> ordre = {1, 2, 3};
    // next_permutation moves {1, 2, 3} to the next order after each check, so layout k meets 123,
    // 132, 213, 231, 312, 321 in turn.
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(Disposition(Configuration::Moyen, k), ordre) << k;
        std::next_permutation(ordre.begin(), ordre.end());
    }
    // FTresComplexe: eight different orders of the six LANs, the first one as drawn.
    std::set<std::vector<int>> vues;
    for (int k = 1; k <= 8; ++k) {
        auto lans = Disposition(Configuration::TresComplexe, k);
        vues.insert(lans);
        // Sorting a copy and comparing it with 1..6 proves that each LAN stands on exactly one
        // row.
        std::sort(lans.begin(), lans.end());
        EXPECT_EQ(lans, (std::vector<int>{1, 2, 3, 4, 5, 6})) << k;
    }
    EXPECT_EQ(vues.size(), 8u);
    // The eight orders themselves: a row swapped by mistake would still pass the checks above.
    const std::vector<int> tresComplexe[8] = {
        {1, 2, 3, 4, 5, 6}, {2, 1, 3, 4, 5, 6}, {3, 2, 4, 1, 5, 6}, {3, 4, 2, 1, 6, 5},
        {4, 2, 3, 1, 5, 6}, {4, 3, 2, 6, 5, 1}, {1, 3, 2, 6, 5, 4}, {1, 3, 5, 2, 4, 6},
    };
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(Disposition(Configuration::TresComplexe, k), tresComplexe[k - 1]) << k;
    // Outside the tables
    EXPECT_EQ(LANDeLaLigne(Configuration::Moyen, 7, 0), 0);
    EXPECT_EQ(LANDeLaLigne(Configuration::TresComplexe, 0, 0), 0);
    EXPECT_EQ(LANDeLaLigne(Configuration::Moyen, 1, 3), 0);
}

TEST(Disposition, TirageDuNumero)
{
    for (Configuration c : {Configuration::Moyen, Configuration::TresComplexe}) {
        GraineFixe graine(5);
        std::map<int, int> compte;
        for (int i = 0; i < 8000; ++i)
            ++compte[TireDisposition(c)];
        // With integer keys, as many keys as layouts plus a smallest of 1 and a largest of N means
        // every layout was drawn; each count must then lie within a fifth of 8000 / N, e.g. 1000 ±
        // 200 for eight layouts.
        ASSERT_EQ(static_cast<int>(compte.size()), NbDispositions(c));
        EXPECT_EQ(compte.begin()->first, 1);
        EXPECT_EQ(compte.rbegin()->first, NbDispositions(c));
        for (const auto& [k, n] : compte)
            EXPECT_NEAR(n, 8000 / NbDispositions(c), 8000 / NbDispositions(c) / 5) << k;
    }
    // Only the bounds matter here: the draw must ask for 1 to 8, one value per TresComplexe
    // layout.
    TirageScripte script({4});
    TireDisposition(Configuration::TresComplexe);
    EXPECT_EQ(script.bornes, (std::vector<std::pair<double, double>>{{1, 8}}));
}

TEST(Disposition, PlacementMoyenDisposition5)
{
    // Layout 5 is {3, 1, 2}, so the rows show LAN 3 (10 hosts), LAN 1 (100) and LAN 2 (20); rows 3
    // and 4 are the links, with no tooltip.
    const auto lignes = CalculePlacement(ExerciceMoyen(), 5);
    ASSERT_EQ(lignes.size(), 5u);
    const std::string nb[] = {"10", "100", "20"};
    const std::string sol[] = {"192.168.5.160/28", "192.168.5.0/25", "192.168.5.128/27", "192.168.5.176/30",
                               "192.168.5.180/30"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lignes[i].sSolution, sol[i]);
        EXPECT_EQ(lignes[i].bLigneLAN, i < 3);
        if (i < 3) {
            EXPECT_EQ(lignes[i].sNbPostes, nb[i]);
            EXPECT_TRUE(lignes[i].bInfoBulle);
            EXPECT_EQ(lignes[i].sInfoBulle, "Nombre d'hôtes : " + nb[i]);
        } else {
            EXPECT_FALSE(lignes[i].bInfoBulle);
        }
    }
}

TEST(Disposition, PlacementTresComplexeDisposition6)
{
    const auto lignes = CalculePlacement(ExerciceTresComplexe(), 6);
    ASSERT_EQ(lignes.size(), 9u);
    const std::string nb[] = {"300", "700", "2500", "5", "20", "3000"};
    const std::string sol[] = {"10.45.36.0/23",  "10.45.32.0/22",  "10.45.16.0/20",
                               "10.45.38.32/29", "10.45.38.0/27",  "10.45.0.0/20",
                               "10.45.38.40/30", "10.45.38.44/30", "10.45.38.48/30"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lignes[i].sSolution, sol[i]);
        EXPECT_TRUE(lignes[i].bInfoBulle);
        if (i < 6) {
            EXPECT_EQ(lignes[i].sNbPostes, nb[i]);
            EXPECT_EQ(lignes[i].sInfoBulle, "Nombre d'adresses :" + nb[i]);
        } else {
            EXPECT_FALSE(lignes[i].bLigneLAN);
            EXPECT_EQ(lignes[i].sInfoBulle, "Nombre d'adresses : 2");
        }
    }
}

TEST(Disposition, ChaqueLigneTientUnSeulLANEntier)
{
    // Under every layout a row's count, tooltip and solution come from one LAN, every LAN
    // stands on one row, and the link rows never move.
    for (const Exercice& ex : {ExerciceMoyen(), ExerciceTresComplexe()}) {
        const Configuration c = ex.configuration;
        for (int k = 1; k <= NbDispositions(c); ++k) {
            const auto lignes = CalculePlacement(ex, k);
            ASSERT_EQ(static_cast<int>(lignes.size()), NbLignes(c));
            std::multiset<std::string> solutions;
            for (int i = 0; i < NbLAN(c); ++i) {
                const int m = LANDeLaLigne(c, k, i) - 1;
                // The count is shown as integer text, so 100.0 must appear as "100".
                EXPECT_EQ(lignes[i].sNbPostes, std::to_string(static_cast<int>(ex.dNbPostesLAN[m])));
                EXPECT_EQ(lignes[i].sSolution, ex.sSolLAN[m]);
                EXPECT_NE(lignes[i].sInfoBulle.find(lignes[i].sNbPostes), std::string::npos);
                solutions.insert(lignes[i].sSolution);
            }
            // With one row per LAN, equal multisets mean no solution is missing or shown twice.
            EXPECT_EQ(solutions, std::multiset<std::string>(ex.sSolLAN.begin(), ex.sSolLAN.end()));
            for (int w = 0; w < NbWAN(c); ++w)
                EXPECT_EQ(lignes[NbLAN(c) + w].sSolution, ex.sSolWAN[w]);
        }
        // Layouts 0 and N + 1 are outside the table and give no rows.
        EXPECT_TRUE(CalculePlacement(ex, 0).empty());
        EXPECT_TRUE(CalculePlacement(ex, NbDispositions(c) + 1).empty());
    }
}
