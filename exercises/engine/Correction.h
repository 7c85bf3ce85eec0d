#pragma once
// The correction of an exercise: each row's answer against the solution placed on that row,
// the error count, and the face that the count earns on the screen.

#include "exercises/engine/basVLSM.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class Visage { Sourire, Neutre, Triste };

// Up to iMaxSourire errors the smiling face, up to iMaxNeutre the neutral one, beyond it the
// sad one.
struct SeuilsVisage {
    int iMaxSourire;
    int iMaxNeutre;
};

// The thresholds of each screen: 0-1 / 2-3 / 4-5 errors on FMoyen's 5 rows, 0-2 / 3-5 / 6-9 on
// FTresComplexe's 9.
SeuilsVisage SeuilsVisageEcran(Configuration c);

struct Correction {
    std::vector<bool> bJuste;   // by row: the answer is the row's solution, to the character
    std::int16_t iNbErreur = 0;
    Visage visage = Visage::Neutre;
};

// Corrects the answers of the record and keeps the count in it. An answer is right only when it
// is exactly the row's solution text (case and blanks count); an empty answer, or a row with
// no solution placed, is wrong.
Correction CorrigeExercice(Exercice& ex, const SeuilsVisage& seuils);

// The face that a count earns under those thresholds.
Visage VisagePourErreurs(int iNbErreur, const SeuilsVisage& seuils);

} // namespace engine
