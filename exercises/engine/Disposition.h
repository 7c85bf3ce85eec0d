#pragma once
// Where the LANs of an exercise stand on the screen: each configuration has a fixed table of
// layouts, one is drawn per exercise, and the texts of every row follow from it.

#include "exercises/engine/basVLSM.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Number of layouts of a configuration: 6 on FMoyen (every order of its 3 LANs), 8 on
// FTresComplexe.
int NbDispositions(Configuration c);

// Draws a layout number, 1 to NbDispositions(c).
std::int16_t TireDisposition(Configuration c);

// The LAN (1 for LAN 1, ...) that layout k puts on LAN row i (0 to NbLAN(c) - 1); 0 when k or
// i is outside the table.
int LANDeLaLigne(Configuration c, int k, int i);

// What one row of the screen receives.
struct LigneEcran {
    bool bLigneLAN = false;  // LAN row: the node count is written; link rows keep their 2
    std::string sNbPostes;   // node count on the diagram (LAN rows)
    bool bInfoBulle = false; // whether the tooltip of the row's name on the diagram is written
    std::string sInfoBulle;
    std::string sSolution;   // text of the row's hidden solution cell
};

// The rows of the screen, LAN rows then link rows, for the exercise under layout k. An empty
// list when k is not a layout of the exercise's configuration.
std::vector<LigneEcran> CalculePlacement(const Exercice& ex, int k);

// What the generation button places: draws a layout, keeps the solution of each row in the
// record (the reference of the correction) and returns the rows for the screen.
std::vector<LigneEcran> PlaceExercice(Exercice& ex);

} // namespace engine
