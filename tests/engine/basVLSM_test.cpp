/*
 * Checks the subnet-plan engine: CreerSolution turns a given network, prefixes and host counts
 * into LAN and link blocks, and the Genere functions draw those inputs through Aleatoire. The
 * level is held by the global gbNiveauFacile together with the record's configuration. PourNiveau
 * sets both, and RemetNiveau clears the flag when a test ends. TirageScripte pins the draws and
 * records their bounds, so each case fixes both values and ranges. The bulk test runs many seeded
 * draws instead, checks each with Verifie, places and corrects it, and compares the prefix tuples
 * seen with PrefixesPermis.
 */
#include "exercises/engine/basVLSM.h"

#include "exercises/engine/Correction.h"
#include "exercises/engine/Disposition.h"
#include "tests/engine/TirageScripte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

// Simple and Complexe both use the three-LAN Moyen record and differ only by gbNiveauFacile.
enum class Niveau { Simple, Complexe, TresComplexe };

const char* Nom(Niveau n)
{
    return n == Niveau::Simple ? "Simple" : n == Niveau::Complexe ? "Complexe" : "TresComplexe";
}

// Sets the level state as the main menu does and gives a record of the matching screen.
Exercice PourNiveau(Niveau n)
{
    // The flag stays set after return until RemetNiveau clears it.
    gbNiveauFacile = n == Niveau::Simple;
    return Exercice(n == Niveau::TresComplexe ? Configuration::TresComplexe : Configuration::Moyen);
}

struct RemetNiveau {
    // Runs on scope exit, so the flag is also cleared when an ASSERT leaves a test early and no
    // later test starts on the Simple level.
    ~RemetNiveau() { gbNiveauFacile = false; }
};

// A solution text read back: "a.b.c.d/p", each number without leading zero or blank.
struct Bloc {
    int o1 = -1, o2 = -1, o3 = -1, o4 = -1, prefixe = -1;
    long Debut() const { return o3 * 256L + o4; }
    long Taille() const { return 1L << (32 - prefixe); }
};

bool LitBloc(const std::string& s, Bloc& b)
{
    int lu = 0;
    // All five fields must be read; trailing text, blanks or leading zeros are caught by printing
    // the fields back and comparing.
    if (std::sscanf(s.c_str(), "%d.%d.%d.%d/%d%n", &b.o1, &b.o2, &b.o3, &b.o4, &b.prefixe, &lu) != 5)
        return false;
    // Written back, the numbers must give the same text: no blank, sign or leading zero.
    char texte[40];
    std::snprintf(texte, sizeof texte, "%d.%d.%d.%d/%d", b.o1, b.o2, b.o3, b.o4, b.prefixe);
    // Octets 1 and 2 are left to the caller, which compares them with the given network.
    return s == texte && b.o3 >= 0 && b.o3 <= 255 && b.o4 >= 0 && b.o4 <= 255 && b.prefixe >= 16 &&
           b.prefixe <= 30;
}

} // namespace

TEST(CreerSolution, PlansResolus)
{
    struct Plan {
        Niveau niveau;
        std::vector<int> reseau;  // octets 1 to 4 and prefix
        std::vector<std::int16_t> prefixes;
        std::vector<double> postes;
        std::vector<std::string> lan;  // sSolLAN1, sSolLAN2, ...
        std::vector<std::string> wan;  // sSolWAN1, ...
    };
    // Blocks lie end to end from the network start with the links last: in the first plan the /25
    // takes .0 to .127, the /27 starts at .128, the /28 at .160, and the links at .176 and .180.
    // Equal P1 and P2 with H2 at least H1 put LAN 2 first (second, seventh and last plans), while
    // LAN 3 onward keep their order even when a later count is larger (fifth plan).
    const Plan plans[] = {
        {Niveau::Simple, {192, 168, 5, 0, 24}, {25, 27, 28}, {100, 20, 10},
         {"192.168.5.0/25", "192.168.5.128/27", "192.168.5.160/28"}, {"192.168.5.176/30", "192.168.5.180/30"}},
        {Niveau::Simple, {10, 200, 77, 0, 24}, {26, 26, 28}, {40, 55, 9},
         {"10.200.77.64/26", "10.200.77.0/26", "10.200.77.128/28"}, {"10.200.77.144/30", "10.200.77.148/30"}},
        {Niveau::Simple, {10, 1, 127, 0, 24}, {25, 26, 27}, {100, 50, 20},
         {"10.1.127.0/25", "10.1.127.128/26", "10.1.127.192/27"}, {"10.1.127.224/30", "10.1.127.228/30"}},
        {Niveau::Complexe, {172, 20, 0, 0, 16}, {19, 21, 23}, {5000, 1500, 300},
         {"172.20.0.0/19", "172.20.32.0/21", "172.20.40.0/23"}, {"172.20.42.0/30", "172.20.42.4/30"}},
        {Niveau::Complexe, {10, 9, 0, 0, 16}, {20, 22, 22}, {3000, 600, 1000},
         {"10.9.0.0/20", "10.9.16.0/22", "10.9.20.0/22"}, {"10.9.24.0/30", "10.9.24.4/30"}},
        {Niveau::TresComplexe, {10, 45, 0, 0, 16}, {20, 20, 22, 23, 27, 29}, {3000, 2500, 700, 300, 20, 5},
         {"10.45.0.0/20", "10.45.16.0/20", "10.45.32.0/22", "10.45.36.0/23", "10.45.38.0/27", "10.45.38.32/29"},
         {"10.45.38.40/30", "10.45.38.44/30", "10.45.38.48/30"}},
        {Niveau::TresComplexe, {172, 31, 0, 0, 16}, {20, 20, 24, 26, 28, 30}, {2100, 3900, 200, 50, 12, 2},
         {"172.31.16.0/20", "172.31.0.0/20", "172.31.32.0/24", "172.31.33.0/26", "172.31.33.64/28", "172.31.33.80/30"},
         {"172.31.33.84/30", "172.31.33.88/30", "172.31.33.92/30"}},
        // Not drawn, but ruled: different prefixes put LAN 1 first whatever the host counts.
        {Niveau::Simple, {192, 168, 9, 0, 24}, {25, 27, 28}, {10, 20, 12},
         {"192.168.9.0/25", "192.168.9.128/27", "192.168.9.160/28"}, {"192.168.9.176/30", "192.168.9.180/30"}},
        // Not drawn, but ruled: equal prefixes and equal counts put LAN 2 first.
        {Niveau::Simple, {192, 168, 9, 0, 24}, {26, 26, 27}, {50, 50, 20},
         {"192.168.9.64/26", "192.168.9.0/26", "192.168.9.128/27"}, {"192.168.9.160/30", "192.168.9.164/30"}},
    };
    RemetNiveau remet;
    for (const auto& p : plans) {
        Exercice ex = PourNiveau(p.niveau);
        ex.iOctet1 = p.reseau[0];
        ex.iOctet2 = p.reseau[1];
        ex.iOctet3 = p.reseau[2];
        ex.iOctet4 = p.reseau[3];
        ex.iMasqueGlobal = p.reseau[4];
        ex.iMasqueLAN = p.prefixes;
        ex.dNbPostesLAN = p.postes;
        // Placeholder texts prove every LAN solution is written again, not left from before.
        ex.sSolLAN.assign(p.lan.size(), "ancien");
        ASSERT_TRUE(CreerSolution(ex)) << p.lan[0];
        EXPECT_EQ(ex.sSolLAN, p.lan);
        EXPECT_EQ(ex.sSolWAN, p.wan);
    }
}

TEST(CreerSolution, RefuseUnPlanQuiNeTiendraitPas)
{
    // From a sound Simple record, one change each; no texts come out of an unsound plan.
    struct Cas {
        const char* quoi;
        void (*change)(Exercice&);
    };
    // {25, 25, 26} needs 128 + 128 + 64 = 320 addresses in a /24 of 256; {28, 25, 29} asks for a
    // /25 after a /28.
    const Cas cas[] = {
        {"third octet 128", [](Exercice& e) { e.iOctet3 = 128; }},
        {"fourth octet not 0", [](Exercice& e) { e.iOctet4 = 4; }},
        {"octet above 255", [](Exercice& e) { e.iOctet2 = 256; }},
        {"blocks past the /24", [](Exercice& e) { e.iMasqueLAN = {25, 25, 26}; }},
        {"larger block after a smaller", [](Exercice& e) { e.iMasqueLAN = {28, 25, 29}; }},
        {"prefix 31", [](Exercice& e) { e.iMasqueLAN = {25, 26, 31}; }},
        {"given network not set", [](Exercice& e) { e.iMasqueGlobal = 0; }},
        {"given network off its boundary", [](Exercice& e) {
             // On a /16 the third octet must be 0.
             e.iMasqueGlobal = 16;
             e.iOctet3 = 5;
         }},
        {"too few counts", [](Exercice& e) { e.dNbPostesLAN.resize(1); }},
    };
    for (const auto& c : cas) {
        Exercice ex(Configuration::Moyen);
        ex.iOctet1 = 192;
        ex.iOctet2 = 168;
        ex.iOctet3 = 5;
        ex.iMasqueGlobal = 24;
        ex.iMasqueLAN = {25, 27, 28};
        ex.dNbPostesLAN = {100, 20, 10};
        // This first success fills the texts, so the empty texts below show that a refusal also
        // clears them.
        ASSERT_TRUE(CreerSolution(ex));
        c.change(ex);
        EXPECT_FALSE(CreerSolution(ex)) << c.quoi;
        for (const auto& s : ex.sSolLAN)
            EXPECT_EQ(s, "") << c.quoi;
        for (const auto& s : ex.sSolWAN)
            EXPECT_EQ(s, "") << c.quoi;
    }
}

TEST(GenereReseauGlobal, TiragesParCas)
{
    struct Cas {
        bool facile;
        std::vector<double> script;
        std::vector<std::pair<double, double>> bornes;
        std::string texte;
    };
    // The first draw picks the case, 1..3 on Simple and 1..2 otherwise, and the case decides which
    // octets are drawn next. On Simple, case 1 draws octets 2 and 3 of 10.x.y, case 2 draws octet
    // 2 of 172.x, and case 3 draws octet 3 of 192.168. Off Simple, case 1 draws only octet 2 of
    // 10.x.
    const Cas cas[] = {
        {true, {1, 254, 127}, {{1, 3}, {0, 254}, {0, 127}}, "10.254.127.0 /24"},
        {true, {1, 1, 1}, {{1, 3}, {0, 254}, {0, 127}}, "10.1.1.0 /24"},
        {true, {2, 16}, {{1, 3}, {16, 31}}, "172.16.0.0 /24"},
        {true, {3, 1}, {{1, 3}, {0, 127}}, "192.168.1.0 /24"},
        {true, {3, 127}, {{1, 3}, {0, 127}}, "192.168.127.0 /24"},
        {false, {1, 127}, {{1, 2}, {0, 127}}, "10.127.0.0 /16"},
        {false, {2, 31}, {{1, 2}, {16, 31}}, "172.31.0.0 /16"},
    };
    RemetNiveau remet;
    for (const auto& c : cas) {
        gbNiveauFacile = c.facile;
        // The screen keeps its record from one exercise to the next: every octet must be
        // written again, none left over from the exercise before.
        Exercice ex(Configuration::Moyen);
        // 99 fits no allowed octet or prefix, so a field not rewritten shows in the text.
        ex.iOctet1 = 99;
        ex.iOctet2 = 99;
        ex.iOctet3 = 99;
        ex.iOctet4 = 99;
        ex.iMasqueGlobal = 99;
        TirageScripte script(c.script);
        GenereReseauGlobal(ex.iOctet1, ex.iOctet2, ex.iOctet3, ex.iOctet4, ex.iMasqueGlobal);
        EXPECT_EQ(script.bornes, c.bornes) << c.texte;
        EXPECT_EQ(TexteReseauGlobal(ex), c.texte);
    }
}

TEST(GenereMasques, TiragesParCas)
{
    struct Cas {
        const char* quoi;
        Niveau niveau;
        std::vector<double> script;
        std::vector<std::pair<double, double>> bornes;
        std::vector<std::int16_t> prefixes;
    };
    // Each prefix's bounds follow the one before. In Simple case 1, P2 is in 26..29 and P3 runs
    // from P2 + 1 to 29, so P2 = 29 asks for (30, 29) and gets 30. On TresComplexe, P1 = P2 = 20
    // with no draw; then P3 is in 21..24, P4 in P3 + 1..P3 + 2, P5 runs from P4 + 1 to 29 and P6
    // from P5 + 1 to 30.
    const Cas cas[] = {
        {"Simple, P2 29 leaves P3 only 30", Niveau::Simple, {1, 29, 30}, {{1, 3}, {26, 29}, {30, 29}}, {25, 29, 30}},
        {"Simple case 3", Niveau::Simple, {3, 27, 28}, {{1, 3}, {27, 29}, {28, 29}}, {27, 27, 28}},
        {"Complexe case 1 draws P3 from P2", Niveau::Complexe, {1, 20, 20}, {{1, 10}, {20, 24}, {20, 29}}, {20, 20, 20}},
        {"Complexe case 4", Niveau::Complexe, {4, 22, 26}, {{1, 10}, {21, 22}, {23, 26}}, {20, 22, 26}},
        {"Complexe case 8 draws no P2", Niveau::Complexe, {8, 23}, {{1, 10}, {23, 29}}, {22, 22, 23}},
        {"Complexe case 10", Niveau::Complexe, {10, 25, 27}, {{1, 10}, {24, 25}, {26, 27}}, {23, 25, 27}},
        {"Tres Complexe, P5 29 leaves P6 only 30", Niveau::TresComplexe, {24, 26, 29, 30},
         {{21, 24}, {25, 26}, {27, 29}, {30, 30}}, {20, 20, 24, 26, 29, 30}},
        {"Tres Complexe", Niveau::TresComplexe, {21, 22, 23, 24},
         {{21, 24}, {22, 23}, {23, 29}, {24, 30}}, {20, 20, 21, 22, 23, 24}},
    };
    RemetNiveau remet;
    for (const auto& c : cas) {
        Exercice ex = PourNiveau(c.niveau);
        TirageScripte script(c.script);
        // p aliases the record's prefixes, which the functions write through references; p[5]
        // relies on PourNiveau giving six prefixes for TresComplexe.
        auto& p = ex.iMasqueLAN;
        if (c.niveau == Niveau::TresComplexe)
            GenereMasquesLAN_TresComplexe(p[0], p[1], p[2], p[3], p[4], p[5]);
        else
            GenereMasquesLAN(p[0], p[1], p[2]);
        EXPECT_EQ(script.bornes, c.bornes) << c.quoi;
        EXPECT_EQ(ex.iMasqueLAN, c.prefixes) << c.quoi;
    }
}

TEST(GenereNbPostes, TiragesEtSecondCompteAbaisse)
{
    struct Cas {
        const char* quoi;
        Configuration config;
        std::vector<std::int16_t> prefixes;
        std::vector<double> script;
        std::vector<std::pair<double, double>> bornes;
        std::vector<double> postes;
    };
    // Each count is drawn from 2^(31 - p) to 2^(32 - p) - 2: /20 gives 2048..4094 and /30 gives
    // 2..2. An H2 equal to H1 is lowered by one, even below its range (2048 to 2047, 62 to 61),
    // and H3 is never compared.
    const Cas cas[] = {
        {"equal counts at /20 lower the second", Configuration::TresComplexe, {20, 20, 21, 22, 23, 24},
         {2048, 2048, 1024, 512, 256, 128},
         {{2048, 4094}, {2048, 4094}, {1024, 2046}, {512, 1022}, {256, 510}, {128, 254}},
         {2048, 2047, 1024, 512, 256, 128}},
        {"the third is not compared", Configuration::Moyen, {20, 20, 20}, {3000, 2999, 2999},
         {{2048, 4094}, {2048, 4094}, {2048, 4094}}, {3000, 2999, 2999}},
        {"equal counts at the top of /26", Configuration::Moyen, {26, 26, 30}, {62, 62, 2},
         {{32, 62}, {32, 62}, {2, 2}}, {62, 61, 2}},
        {"different counts stay", Configuration::Moyen, {19, 25, 29}, {8190, 64, 6},
         {{4096, 8190}, {64, 126}, {4, 6}}, {8190, 64, 6}},
    };
    for (const auto& c : cas) {
        Exercice ex(c.config);
        ex.iMasqueLAN = c.prefixes;
        TirageScripte script(c.script);
        if (c.config == Configuration::TresComplexe)
            GenereNbPostesLAN_TresComplexe(ex);
        else
            GenereNbPostesLANmoyen(ex);
        EXPECT_EQ(script.bornes, c.bornes) << c.quoi;
        EXPECT_EQ(ex.dNbPostesLAN, c.postes) << c.quoi;
    }
}

TEST(GenereExercice, OrdreDesTiragesEtTexteDuReseau)
{
    RemetNiveau remet;
    Exercice ex = PourNiveau(Niveau::Simple);
    // A nonzero error count that generation must put back to 0.
    ex.iNbErreur = 3;
    // network (case 3, z = 5), prefixes (case 1, 27, 28), host counts
    TirageScripte script({3, 5, 1, 27, 28, 100, 20, 10});
    // Epuise shows all eight draws were taken, and a ninth would fail inside TirageScripte; 100,
    // 20 and 10 lie in the /25, /27 and /28 ranges 64..126, 16..30 and 8..14.
    ASSERT_TRUE(GenereExercice(ex));
    EXPECT_TRUE(script.Epuise());
    EXPECT_EQ(ex.sReseauGlobal, "192.168.5.0 /24");
    EXPECT_EQ(ex.sSolLAN, (std::vector<std::string>{"192.168.5.0/25", "192.168.5.128/27", "192.168.5.160/28"}));
    EXPECT_EQ(ex.sSolWAN, (std::vector<std::string>{"192.168.5.176/30", "192.168.5.180/30"}));
    EXPECT_EQ(ex.iNbErreur, 0);
}

namespace {

// The prefix triples (or sextuples) that the tables of each level allow, enumerated here
// from the tables as the level describes them.
std::set<std::vector<std::int16_t>> PrefixesPermis(Niveau n)
{
    std::set<std::vector<std::int16_t>> s;
    // For each P2, adds every P3 from P2 + decalage to p3Max; when P2 + decalage is already above
    // p3Max, the max keeps that one value, as the draw (30, 29) returns 30, so ajoute(25, 26, 29,
    // 1, 29) gives only {25, 29, 30} for P2 = 29.
    auto ajoute = [&](int p1, int p2Min, int p2Max, int decalage, int p3Max) {
        for (int p2 = p2Min; p2 <= p2Max; ++p2) {
            const int p3Min = p2 + decalage;
            for (int p3 = p3Min; p3 <= std::max(p3Min, p3Max); ++p3)
                s.insert({std::int16_t(p1), std::int16_t(p2), std::int16_t(p3)});
        }
    };
    if (n == Niveau::Simple) {
        ajoute(25, 26, 29, 1, 29);
        ajoute(26, 26, 29, 1, 29);
        ajoute(27, 27, 29, 1, 29);
    } else if (n == Niveau::Complexe) {
        // The k-th call matches drawn Complexe case k: only case 1 uses decalage 0, letting P3
        // equal P2; case 4 is ajoute(20, 21, 22, 1, 26).
        ajoute(20, 20, 24, 0, 29);
        ajoute(20, 21, 24, 1, 29);
        ajoute(19, 19, 23, 1, 29);
        ajoute(20, 21, 22, 1, 26);
        ajoute(21, 21, 23, 1, 29);
        ajoute(22, 22, 23, 1, 29);
        ajoute(23, 23, 24, 1, 29);
        ajoute(22, 22, 22, 1, 29);
        ajoute(23, 23, 26, 1, 27);
        ajoute(23, 24, 25, 1, 27);
    } else {
        for (int p3 = 21; p3 <= 24; ++p3)
            for (int p4 = p3 + 1; p4 <= p3 + 2; ++p4)
                for (int p5 = p4 + 1; p5 <= 29; ++p5)
                    for (int p6 = p5 + 1; p6 <= 30; ++p6)
                        s.insert({20, 20, std::int16_t(p3), std::int16_t(p4), std::int16_t(p5), std::int16_t(p6)});
    }
    return s;
}

// Checks one generated exercise against everything a draw must hold; returns the faults.
std::string Verifie(const Exercice& ex, Niveau n)
{
    std::string fautes;
    // Faults are gathered instead of stopping at the first, so one bad draw reports them all.
    auto faute = [&](const std::string& f) { fautes += f + "; "; };

    // Given network
    const bool simple = n == Niveau::Simple;
    if (ex.iMasqueGlobal != (simple ? 24 : 16) || ex.iOctet4 != 0)
        faute("prefix or fourth octet");
    const int o1 = ex.iOctet1, o2 = ex.iOctet2, o3 = ex.iOctet3;
    const bool reseauPermis =
        simple ? ((o1 == 10 && o2 >= 1 && o2 <= 254 && o3 >= 1 && o3 <= 127) ||
                  (o1 == 172 && o2 >= 16 && o2 <= 31 && o3 == 0) ||
                  (o1 == 192 && o2 == 168 && o3 >= 1 && o3 <= 127))
               : ((o1 == 10 && o2 >= 1 && o2 <= 127 && o3 == 0) || (o1 == 172 && o2 >= 16 && o2 <= 31 && o3 == 0));
    if (!reseauPermis)
        faute("network " + ex.sReseauGlobal);
    char texte[40];
    std::snprintf(texte, sizeof texte, "%d.%d.%d.0 /%d", o1, o2, o3, ex.iMasqueGlobal);
    if (ex.sReseauGlobal != texte)
        faute("network text " + ex.sReseauGlobal);

    // Prefixes and host counts
    for (std::size_t k = 0; k < ex.iMasqueLAN.size(); ++k) {
        const int p = ex.iMasqueLAN[k];
        const double h = ex.dNbPostesLAN[k];
        if (p < 19 || p > 30 || (k > 0 && p < ex.iMasqueLAN[k - 1]))
            faute("prefix order");
        // A count must need a /p but not a /(p + 1): h + 2 in (2^(31 - p), 2^(32 - p)]. For /26
        // that is 31..62, where 31 can only be an H2 lowered from 32.
        if (h != std::floor(h) || !(h + 2 > std::ldexp(1, 31 - p)) || !(h + 2 <= std::ldexp(1, 32 - p)))
            faute("hosts " + std::to_string(h) + " for /" + std::to_string(p));
    }
    if (ex.dNbPostesLAN[0] == ex.dNbPostesLAN[1])
        faute("H1 == H2");

    // Plan: every block a proper network of its prefix inside the given network, contiguous
    // from its start in the allocation order, links last.
    std::vector<std::pair<std::string, int>> ordre;  // text, prefix expected
    // Same order as CreerSolution; the case H1 = H2 is already a fault above.
    const bool lan2Avant = ex.iMasqueLAN[0] == ex.iMasqueLAN[1] && ex.dNbPostesLAN[1] > ex.dNbPostesLAN[0];
    ordre.push_back({ex.sSolLAN[lan2Avant ? 1 : 0], ex.iMasqueLAN[lan2Avant ? 1 : 0]});
    ordre.push_back({ex.sSolLAN[lan2Avant ? 0 : 1], ex.iMasqueLAN[lan2Avant ? 0 : 1]});
    for (std::size_t k = 2; k < ex.sSolLAN.size(); ++k)
        ordre.push_back({ex.sSolLAN[k], ex.iMasqueLAN[k]});
    for (const auto& w : ex.sSolWAN)
        ordre.push_back({w, 30});
    long suivant = o3 * 256L;
    const long fin = suivant + (simple ? 256 : 65536);
    for (const auto& [s, prefixe] : ordre) {
        Bloc b;
        if (!LitBloc(s, b)) {
            faute("text " + s);
            // An unreadable block leaves suivant where it was, so the next block is judged from
            // the same place.
            continue;
        }
        if (b.o1 != o1 || b.o2 != o2 || b.prefixe != prefixe)
            faute("head or prefix of " + s);
        // Each block must start where the last one ended, be aligned on its own size and end
        // inside the network.
        if (b.Debut() != suivant || b.Debut() % b.Taille() != 0 || b.Debut() + b.Taille() > fin)
            faute("place of " + s);
        suivant = b.Debut() + b.Taille();
    }
    return fautes;
}

} // namespace

TEST(GenereExercice, InvariantsSurDeNombreuxTirages)
{
    RemetNiveau remet;
    for (Niveau n : {Niveau::Simple, Niveau::Complexe, Niveau::TresComplexe}) {
        GraineFixe graine(2024 + static_cast<int>(n));
        const bool simple = n == Niveau::Simple;
        std::set<std::vector<std::int16_t>> prefixesVus;
        std::set<int> o1Vus;
        std::map<int, std::set<int>> o2Vus, o3Vus;  // by first octet
        std::map<int, std::set<double>> postesVus;   // by prefix
        int paires = 0;                              // P1 = P2 with an H2 below its usual range
        // One record is reused across draws, as the screen keeps it.
        Exercice ex = PourNiveau(n);
        const int tirages = n == Niveau::TresComplexe ? 20000 : 40000;
        for (int i = 0; i < tirages; ++i) {
            // What the generation button runs: the draw, its placement, and later a correction.
            ASSERT_TRUE(GenereExercice(ex)) << Nom(n);
            const std::string fautes = Verifie(ex, n);
            ASSERT_EQ(fautes, "") << Nom(n) << " " << ex.sReseauGlobal;
            PlaceExercice(ex);
            const auto nbLAN = ex.sSolLAN.size();
            // The first rows hold the LAN solutions in some order, and the links follow in their
            // own order.
            ASSERT_EQ(std::multiset<std::string>(ex.sSolLigne.begin(), ex.sSolLigne.begin() + nbLAN),
                      std::multiset<std::string>(ex.sSolLAN.begin(), ex.sSolLAN.end()));
            ASSERT_EQ(std::vector<std::string>(ex.sSolLigne.begin() + nbLAN, ex.sSolLigne.end()), ex.sSolWAN);
            // Answering every row with its own solution must leave no error.
            ex.sReponse = ex.sSolLigne;
            ASSERT_EQ(CorrigeExercice(ex, SeuilsVisageEcran(ex.configuration)).iNbErreur, 0) << ex.sReseauGlobal;
            prefixesVus.insert(ex.iMasqueLAN);
            o1Vus.insert(ex.iOctet1);
            o2Vus[ex.iOctet1].insert(ex.iOctet2);
            o3Vus[ex.iOctet1].insert(ex.iOctet3);
            for (std::size_t k = 0; k < ex.iMasqueLAN.size(); ++k)
                postesVus[ex.iMasqueLAN[k]].insert(ex.dNbPostesLAN[k]);
            // An H2 below 2^(31 - P2) can only come from lowering.
            if (ex.dNbPostesLAN[1] < std::ldexp(1, 31 - ex.iMasqueLAN[1]))
                ++paires;
        }
        EXPECT_EQ(prefixesVus, PrefixesPermis(n)) << Nom(n);

        // Every octet of the tables is reached.
        EXPECT_EQ(o1Vus, (simple ? std::set<int>{10, 172, 192} : std::set<int>{10, 172})) << Nom(n);
        // 172.16 to 172.31 offer 16 second octets; 10.x offers 254 on Simple and 127 otherwise.
        EXPECT_EQ(o2Vus[172].size(), 16u) << Nom(n);
        EXPECT_EQ(o2Vus[10].size(), simple ? 254u : 127u) << Nom(n);
        EXPECT_EQ(o3Vus[10].size(), simple ? 127u : 1u) << Nom(n);
        if (simple) {
            EXPECT_EQ(o2Vus[192], std::set<int>{168});
            EXPECT_EQ(o3Vus[192].size(), 127u);
        }

        // Small blocks show every count of their range (the larger ones are too wide to fill).
        for (int p = 26; p <= 30; ++p) {
            if (!postesVus.count(p))
                continue;
            // For /28 this is 8..14, and each of those counts must have been seen.
            const double bas = std::ldexp(1, 31 - p), haut = std::ldexp(1, 32 - p) - 2;
            std::set<double> attendu;
            for (double h = bas; h <= haut; ++h)
                attendu.insert(h);
            // One below the range comes only from lowering H2 when it equals H1.
            if (postesVus[p].count(bas - 1))
                attendu.insert(bas - 1);
            EXPECT_EQ(postesVus[p], attendu) << Nom(n) << " /" << p;
        }
        // Lowering H2 below its range happens where it is likely enough to be seen: both
        // counts drawn at the bottom of the small equal blocks of the level Simple.
        if (simple) {
            // On Simple, equal small blocks make equal counts likely enough that lowering shows
            // up.
            EXPECT_GT(paires, 0);
        }
    }
}

TEST(GenereExercice, UnTirageRapideDonneDesExercicesDifferents)
{
    // Real clock: exercises drawn in a tight loop must not repeat one another.
    RemetNiveau remet;
    SemeAleatoireDepuisHorloge();
    Exercice ex = PourNiveau(Niveau::Complexe);
    std::set<std::string> vus;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(GenereExercice(ex));
        vus.insert(ex.sReseauGlobal + ex.sSolLAN[0] + ex.sSolLAN[1] + ex.sSolLAN[2] +
                   std::to_string(ex.dNbPostesLAN[0]) + std::to_string(ex.dNbPostesLAN[1]));
    }
    // Keys join the network, three LAN texts, H1 and H2; up to ten repeats are allowed for chance
    // collisions.
    EXPECT_GT(vus.size(), 190u);
}
