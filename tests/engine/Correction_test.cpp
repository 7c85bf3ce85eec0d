/*
 * Tests how a subnetting exercise is corrected. CorrigeExercice compares each typed answer with
 * its row's placed solution, writes the error count into both the result and the exercise, and
 * picks a face from per-screen thresholds. PlaceExercice must draw exactly one layout and write
 * the same rows that CalculePlacement gives for that layout. GenereExercice must clear what a
 * previous exercise left behind. The helper builds a fully correct Moyen exercise that each case
 * then spoils on a single row.
 */
#include "exercises/engine/Correction.h"

#include "exercises/engine/Disposition.h"
#include "tests/engine/TirageScripte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// The worked exercise of FMoyen (192.168.5.0 /24; 100, 20 and 10 hosts), placed by layout 5:
// rows LAN-A, LAN-B, LAN-C, WAN-Y, WAN-Z; every row answered right.
Exercice ExerciceMoyenPlace()
{
    Exercice ex(Configuration::Moyen);
    ex.dNbPostesLAN = {100, 20, 10};
    ex.sSolLAN = {"192.168.5.0/25", "192.168.5.128/27", "192.168.5.160/28"};
    ex.sSolWAN = {"192.168.5.176/30", "192.168.5.180/30"};
    const auto lignes = CalculePlacement(ex, 5);
    for (std::size_t i = 0; i < lignes.size(); ++i)
        ex.sSolLigne.at(i) = lignes[i].sSolution;
    // Answers equal to the solutions make every row right, so each case changes only the row it
    // tests.
    ex.sReponse = ex.sSolLigne;
    return ex;
}

} // namespace

TEST(CorrigeExercice, UneReponseNEstJusteQueSiElleEstLaSolutionALaLettre)
{
    struct Cas {
        const char* quoi;
        int ligne;
        std::string reponse;
        bool juste;
    };
    const Cas cas[] = {
        {"exact answer, LAN row", 0, "192.168.5.160/28", true},
        {"exact answer, link row", 3, "192.168.5.176/30", true},
        {"trailing blank", 3, "192.168.5.176/30 ", false},
        {"leading blank", 3, " 192.168.5.176/30", false},
        {"blank before the slash", 3, "192.168.5.176 /30", false},
        {"dotted mask", 3, "192.168.5.176/255.255.255.252", false},
        {"leading zeros", 3, "192.168.005.176/30", false},
        {"leading zero in the prefix", 3, "192.168.5.176/030", false},
        {"empty answer", 3, "", false},
        {"another row's solution", 1, "192.168.5.128/27", false},
        {"the given network's form", 0, "192.168.5.160 /28", false},
    };
    const SeuilsVisage seuils = SeuilsVisageEcran(Configuration::Moyen);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Exercice ex = ExerciceMoyenPlace();
        // Pinning the placement makes a change to layout 5 fail here rather than show up as an
        // answer mismatch.
        ASSERT_EQ(ex.sSolLigne[0], "192.168.5.160/28");
        ASSERT_EQ(ex.sSolLigne[1], "192.168.5.0/25");
        ASSERT_EQ(ex.sSolLigne[3], "192.168.5.176/30");
        ex.sReponse[c.ligne] = c.reponse;
        // A stale count that the correction must overwrite, not add to.
        ex.iNbErreur = 7;
        const Correction r = CorrigeExercice(ex, seuils);
        ASSERT_EQ(r.bJuste.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(r.bJuste[i], i == c.ligne ? c.juste : true) << "row " << i;
        EXPECT_EQ(r.iNbErreur, c.juste ? 0 : 1);
        // The correction also writes the count back into the exercise it was given.
        EXPECT_EQ(ex.iNbErreur, r.iNbErreur);
        // The answers are corrected, never changed.
        EXPECT_EQ(ex.sReponse[c.ligne], c.reponse);
    }
}

TEST(CorrigeExercice, UneLigneSansSolutionPlaceeNEstJamaisJuste)
{
    Exercice ex(Configuration::TresComplexe);
    // A fresh TresComplexe exercise has nine rows and no placed solution, so even its empty
    // answers fail, and nine errors give the sad face.
    const Correction r = CorrigeExercice(ex, SeuilsVisageEcran(ex.configuration));
    EXPECT_EQ(r.bJuste, std::vector<bool>(9, false));
    EXPECT_EQ(r.iNbErreur, 9);
    EXPECT_EQ(r.visage, Visage::Triste);
}

TEST(CorrigeExercice, VisageAuxBordsDesSeuilsDeChaqueEcran)
{
    struct Cas {
        Configuration ecran;
        int erreurs;
        Visage visage;
    };
    // Each screen's boundaries: Moyen's five rows smile up to 1 error, are neutral for 2 and 3,
    // and turn sad from 4. TresComplexe's nine rows smile up to 2, are neutral up to 5, and turn
    // sad from 6.
    const Cas cas[] = {
        {Configuration::Moyen, 0, Visage::Sourire},        {Configuration::Moyen, 1, Visage::Sourire},
        {Configuration::Moyen, 2, Visage::Neutre},         {Configuration::Moyen, 3, Visage::Neutre},
        {Configuration::Moyen, 4, Visage::Triste},         {Configuration::Moyen, 5, Visage::Triste},
        {Configuration::TresComplexe, 0, Visage::Sourire}, {Configuration::TresComplexe, 2, Visage::Sourire},
        {Configuration::TresComplexe, 3, Visage::Neutre},  {Configuration::TresComplexe, 5, Visage::Neutre},
        {Configuration::TresComplexe, 6, Visage::Triste},  {Configuration::TresComplexe, 9, Visage::Triste},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::to_string(NbLignes(c.ecran)) + " rows, " + std::to_string(c.erreurs) + " errors");
        Exercice ex(c.ecran);
        for (int i = 0; i < NbLignes(c.ecran); ++i) {
            ex.sSolLigne[i] = "10.0." + std::to_string(i) + ".0/24";
            // The wrong ones from the last row up, an empty answer among them.
            const bool fausse = i >= NbLignes(c.ecran) - c.erreurs;
            ex.sReponse[i] = !fausse ? ex.sSolLigne[i] : i % 2 ? "" : ex.sSolLigne[i] + "x";
        }
        const Correction r = CorrigeExercice(ex, SeuilsVisageEcran(c.ecran));
        EXPECT_EQ(r.iNbErreur, c.erreurs);
        EXPECT_EQ(r.visage, c.visage);
    }
}

TEST(PlaceExercice, LaSolutionDeChaqueLigneVaDansLExercice)
{
    for (Configuration c : {Configuration::Moyen, Configuration::TresComplexe}) {
        Exercice ex(c);
        // Distinct host counts and labelled solutions let each row's text show which network the
        // layout put there.
        ex.dNbPostesLAN.assign(NbLAN(c), 0);
        for (int m = 0; m < NbLAN(c); ++m) {
            ex.dNbPostesLAN[m] = 100 - m;
            ex.sSolLAN[m] = "LAN " + std::to_string(m + 1);
        }
        for (int w = 0; w < NbWAN(c); ++w)
            ex.sSolWAN[w] = "WAN " + std::to_string(w + 1);
        for (int k = 1; k <= NbDispositions(c); ++k) {
            // The scripted draw returns k, so PlaceExercice uses layout k.
            TirageScripte script({double(k)});
            const auto lignes = PlaceExercice(ex);
            // Exactly one draw was made, over the range from 1 to the screen's number of layouts.
            ASSERT_EQ(script.bornes, (std::vector<std::pair<double, double>>{{1, NbDispositions(c)}}));
            ASSERT_EQ(static_cast<int>(lignes.size()), NbLignes(c));
            for (int i = 0; i < NbLignes(c); ++i) {
                EXPECT_EQ(ex.sSolLigne[i], lignes[i].sSolution) << k << " row " << i;
                // The written rows must match a direct CalculePlacement with the same layout.
                EXPECT_EQ(lignes[i].sSolution, CalculePlacement(ex, k)[i].sSolution) << k << " row " << i;
            }
        }
    }
}

TEST(GenereExercice, EffaceLesReponsesEtLesLignesDeLExerciceDAvant)
{
    Exercice ex(Configuration::Moyen);
    ex.sReponse.assign(5, "10.0.0.0/8");
    ex.sSolLigne.assign(5, "10.0.0.0/8");
    ex.iNbErreur = 4;
    GraineFixe graine(7);
    // Generation must succeed and leave five empty answers, five empty row solutions and no
    // errors, whatever the previous exercise held.
    ASSERT_TRUE(GenereExercice(ex));
    EXPECT_EQ(ex.sReponse, std::vector<std::string>(5));
    EXPECT_EQ(ex.sSolLigne, std::vector<std::string>(5));
    EXPECT_EQ(ex.iNbErreur, 0);
}
