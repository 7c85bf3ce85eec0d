/*
 * Checks the number routines. CalculeTirage turns a float r in [0, 1) into a whole value between
 * bounds, and Aleatoire draws through it, with seeding and a clock that can be set. Also checked
 * are the decimal and binary text conversions, CompleteChaine padding and VersEntier16 rounding.
 * One test chains conversion, padding and reading back to split every 16-bit address into its two
 * octets.
 */
#include "exercises/engine/basVONombre.h"

#include "tests/engine/TirageScripte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

const float kRMax = std::nextafter(1.0f, 0.0f);  // 1 - 2^-24

// Draws come from whatever source is current: the seeded generator, or a TirageScripte while one
// lives.
std::vector<double> TireSerie(int n, double a, double b)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i)
        v.push_back(Aleatoire(a, b));
    return v;
}

} // namespace

TEST(Aleatoire, BornesEtValeursExtremesDeR)
{
    struct Cas {
        double a, b;
        float r;
        double attendu;
    };
    // From the cases: a low bound of 0 acts as 1 (0..254 gives 1..254), and bounds (30, 29) give
    // 30. r picks in proportion, so 1..10 with r = 0.5 gives the sixth value, 6, and 1..3 with r =
    // 0.34 gives 2.
    const Cas cas[] = {
        {0, 254, 0.0f, 1},    {0, 254, kRMax, 254},  {0, 127, kRMax, 127},  {0, 0, 0.0f, 1},
        {0, 0, kRMax, 1},     {30, 29, 0.0f, 30},    {30, 29, kRMax, 30},   {27, 27, 0.0f, 27},
        {27, 27, kRMax, 27},  {4096, 8190, 0.0f, 4096}, {4096, 8190, kRMax, 8190},
        {1, 10, 0.5f, 6},     {16, 31, 0.999f, 31},  {1, 3, 0.34f, 2},
        // Far above any exercise's bounds the sum rounds up to b + 1: the result still stops at b.
        {0x1p52, 0x1p52 + 3, kRMax, 0x1p52 + 3},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CalculeTirage(c.a, c.b, c.r), c.attendu) << c.a << ".." << c.b << " r=" << c.r;
}

TEST(Aleatoire, LePlusGrandRNeDepassePasLaBorneHaute)
{
    // Every range of up to 4096 values, low and high in the 16-bit span.
    for (double a : {1.0, 19.0, 2048.0, 4096.0, 28000.0}) {
        // The largest r must reach b exactly, never b + 1, for every width up to 4096 values.
        for (double largeur = 1; largeur <= 4096; ++largeur) {
            const double b = a + largeur - 1;
            ASSERT_EQ(CalculeTirage(a, b, kRMax), b) << a << ".." << b;
            ASSERT_EQ(CalculeTirage(0, b, kRMax), b) << "0.." << b;
        }
    }
}

TEST(Aleatoire, ChaqueValeurDuDomaineEtRienDAutre)
{
    GraineFixe graine(12345);
    std::map<double, int> compte;
    // Ten values over 20000 draws expect about 2000 each, within 250.
    for (double v : TireSerie(20000, 1, 10))
        ++compte[v];
    ASSERT_EQ(compte.size(), 10u);
    for (const auto& [valeur, n] : compte) {
        EXPECT_EQ(valeur, std::floor(valeur));
        EXPECT_GE(valeur, 1);
        EXPECT_LE(valeur, 10);
        EXPECT_NEAR(n, 2000, 250) << valeur;
    }

    std::set<double> vus;
    // All 254 values 1..254 appear, and 0 never does.
    for (double v : TireSerie(50000, 0, 254))
        vus.insert(v);
    EXPECT_EQ(vus.size(), 254u);
    EXPECT_EQ(*vus.begin(), 1);
    EXPECT_EQ(*vus.rbegin(), 254);
}

TEST(Aleatoire, MemeGraineMemeSerie)
{
    std::vector<double> premiere, seconde, autre;
    {
        GraineFixe graine(42);
        // A range this wide makes equal series from two seeds unlikely by chance.
        premiere = TireSerie(200, 1, 1000000);
    }
    {
        GraineFixe graine(42);
        seconde = TireSerie(200, 1, 1000000);
    }
    {
        GraineFixe graine(43);
        autre = TireSerie(200, 1, 1000000);
    }
    EXPECT_EQ(premiere, seconde);
    EXPECT_NE(premiere, autre);
}

TEST(Aleatoire, LesTiragesDUnMemeTopDHorlogeNeSeRepetentPas)
{
    // The clock stands still: a reseed that replaced the state by the clock would give the
    // same value every time.
    GraineFixe graine(7);
    // The clock is frozen at one value, so more than 990 distinct values out of 1000 show each
    // draw still moves on from the generator's state.
    DefinitHorlogeAleatoire([]() -> std::uint64_t { return 1234567; });
    const auto serie = TireSerie(1000, 1, 1000000);
    const std::set<double> distincts(serie.begin(), serie.end());
    EXPECT_GT(distincts.size(), 990u);
}

TEST(Aleatoire, LHorlogeEntreDansChaqueTirage)
{
    std::vector<double> sansHorloge, avecHorloge;
    {
        GraineFixe graine(99);
        sansHorloge = TireSerie(50, 1, 1000000);
    }
    {
        GraineFixe graine(99);
        // The static counter survives across calls, so each draw sees the clock one tick later.
        DefinitHorlogeAleatoire([]() -> std::uint64_t {
            static std::uint64_t t = 0;
            return ++t;
        });
        avecHorloge = TireSerie(50, 1, 1000000);
    }
    EXPECT_NE(sansHorloge, avecHorloge);
}

TEST(Aleatoire, LaSourceScripteeVoitLesBornes)
{
    TirageScripte script({7, 1});
    EXPECT_EQ(Aleatoire(1, 10), 7);
    EXPECT_EQ(Aleatoire(0, 254), 1);
    ASSERT_EQ(script.bornes.size(), 2u);
    EXPECT_EQ(script.bornes[1], std::make_pair(0.0, 254.0));
}

TEST(DecimalVersBinaire, Conversions)
{
    // Empty text gives "0" but a lone blank is refused; a leading blank is accepted, 2^31 - 1 is
    // the largest value taken, and 2.5 and 3.5 give 2 and 4.
    const std::pair<std::string, std::string> cas[] = {
        {"", "0"},
        {"0", "0"},
        {" 0", "0"},
        {"5", "101"},
        {"255", "11111111"},
        {"256", "100000000"},
        {" 256", "100000000"},
        {"32512", "111111100000000"},
        {"65535", "1111111111111111"},
        {"2147483647", std::string(31, '1')},
        {"2147483648", "Erreur"},
        {"1e12", "Erreur"},
        // Fractions round to nearest, ties to even, as a 32-bit conversion does.
        {"2.5", "10"},
        {"3.5", "100"},
        {"6.4", "110"},
        // No binary form here: not a number, or negative.
        {"abc", "Erreur"},
        {"12abc", "Erreur"},
        {"inf", "Erreur"},
        {"nan", "Erreur"},
        {"-1", "Erreur"},
        {" ", "Erreur"},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(DecimalVersBinaire(texte), attendu) << "'" << texte << "'";
}

TEST(BinaireVersDecimal, Conversions)
{
    // Output starts with a blank, and the other characters shown count as 0 bits, so "1x1" is 101,
    // five; 53 ones give 2^53 - 1, while 32768 characters or a value of 2^1024 are refused.
    const std::pair<std::string, std::string> cas[] = {
        {"", " 0"},
        {"00000000", " 0"},
        {"10000000", " 128"},
        {"11111111", " 255"},
        {"1x1", " 5"},
        {"1 1", " 5"},
        {"abc", " 0"},
        {std::string(53, '1'), " 9007199254740991"},
        {std::string(32767, '0'), " 0"},
        {std::string(32768, '0'), "Erreur"},
        {"1" + std::string(1024, '0'), "Erreur"},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(BinaireVersDecimal(texte), attendu) << "'" << texte.substr(0, 20) << "'";
}

TEST(CompleteChaine, Remplissage)
{
    struct Cas {
        std::string t;
        std::int16_t n;
        std::string motif;
        bool gauche;
        std::string attendu;
    };
    // n copies of motif go on the left when gauche and on the right otherwise; n of 0 or less, or
    // an empty motif, leaves the text unchanged.
    const Cas cas[] = {
        {"101", 5, "0", true, "00000101"},
        {"101", 5, "0", false, "10100000"},
        {"101", 0, "0", true, "101"},
        {"101", -3, "0", true, "101"},
        {"x", 2, "ab", true, "ababx"},
        {"x", 2, "ab", false, "xabab"},
        {"x", 4, "", true, "x"},
    };
    for (const auto& c : cas) {
        std::string t = c.t;
        CompleteChaine(t, c.n, c.motif, c.gauche);
        EXPECT_EQ(t, c.attendu) << c.t << " " << c.n << " '" << c.motif << "'";
    }
}

TEST(RouteDesOctets, SeizeChiffresDonnentLesDeuxOctets)
{
    // The three routines together split any 16-bit address into its two octets.
    for (int adresse = 0; adresse <= 65535; ++adresse) {
        // E.g. 32512 gives 15 digits and is padded to 0111111100000000; its halves give 127 and 0,
        // and 127 × 256 = 32512.
        std::string chiffres = DecimalVersBinaire(" " + std::to_string(adresse));
        CompleteChaine(chiffres, static_cast<std::int16_t>(16 - chiffres.size()), "0", true);
        ASSERT_EQ(chiffres.size(), 16u);
        double haut = -1, bas = -1;
        // LitNombre reads the blank-led decimal text back as a number.
        ASSERT_TRUE(LitNombre(BinaireVersDecimal(chiffres.substr(0, 8)), haut));
        ASSERT_TRUE(LitNombre(BinaireVersDecimal(chiffres.substr(8, 8)), bas));
        ASSERT_EQ(haut, adresse / 256) << adresse;
        ASSERT_EQ(bas, adresse % 256) << adresse;
    }
}

TEST(VersEntier16, ArrondiEtLimites)
{
    // Halves round to even (0.5 to 0, 2.5 to 2, -2.5 to -2), values past the range clamp to 32767
    // or -32768, and NaN gives 0.
    const std::pair<double, std::int16_t> cas[] = {
        {0, 0}, {30, 30}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2},
        {32767, 32767}, {40000, 32767}, {-40000, -32768}, {NAN, 0},
    };
    for (const auto& [v, attendu] : cas)
        EXPECT_EQ(VersEntier16(v), attendu) << v;
}
