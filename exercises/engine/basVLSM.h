#pragma once
// The VLSM exercise: level state, the exercise record in its two configurations, the draws of
// the given network, the LAN prefix lengths and host counts, and the addressing plan.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// True for the level Simple, false for Complexe and Très Complexe. Set by the main menu
// before it opens an exercise screen; false until then.
extern bool gbNiveauFacile;

// The two exercise screens: FMoyen (Simple and Complexe) and FTresComplexe.
enum class Configuration { Moyen, TresComplexe };

int NbLAN(Configuration c);          // 3 or 6
int NbWAN(Configuration c);          // 2 or 3
int NbLignes(Configuration c);       // LAN rows then link rows: 5 or 9

// The state of one exercise. Index 0 of each array is LAN 1 (or the first link).
struct Exercice {
    explicit Exercice(Configuration c = Configuration::Moyen);

    Configuration configuration;
    std::int16_t iOctet1 = 0;
    std::int16_t iOctet2 = 0;
    std::int16_t iOctet3 = 0;
    std::int16_t iOctet4 = 0;
    std::int16_t iMasqueGlobal = 0;
    std::string sReseauGlobal;
    std::vector<std::int16_t> iMasqueLAN;  // prefix length of each LAN
    std::vector<double> dNbPostesLAN;      // host count of each LAN, a whole number
    std::vector<std::string> sSolLAN;      // solution of each LAN, "a.b.c.d/p"
    std::vector<std::string> sSolWAN;      // solution of each router link, ".../30"
    // By row of the screen (LAN rows, then link rows):
    std::vector<std::string> sSolLigne;    // the solution placed on the row, "" until placed
    std::vector<std::string> sReponse;     // the student's answer, exactly as typed; "" for none
    std::int16_t iNbErreur = 0;
};

// Draws the given network for the current level into the five values.
void GenereReseauGlobal(std::int16_t& iOctet1, std::int16_t& iOctet2, std::int16_t& iOctet3,
                        std::int16_t& iOctet4, std::int16_t& iMasqueGlobal);

// The given network as the student sees it: "192.168.5.0 /24" (one blank before the slash).
std::string TexteReseauGlobal(const Exercice& ex);

// Prefix lengths of the three LANs of FMoyen, by the table of the current level.
void GenereMasquesLAN(std::int16_t& iMasqueLAN1, std::int16_t& iMasqueLAN2, std::int16_t& iMasqueLAN3);

// Prefix lengths of the six LANs of FTresComplexe.
void GenereMasquesLAN_TresComplexe(std::int16_t& iMasqueLAN1, std::int16_t& iMasqueLAN2,
                                   std::int16_t& iMasqueLAN3, std::int16_t& iMasqueLAN4,
                                   std::int16_t& iMasqueLAN5, std::int16_t& iMasqueLAN6);

// Host counts from the prefix lengths already in the record; the second count is lowered by 1
// when it equals the first, so that LAN 1 and LAN 2 can always be ordered.
void GenereNbPostesLANmoyen(Exercice& ex);
void GenereNbPostesLAN_TresComplexe(Exercice& ex);

// The addressing plan: contiguous blocks from the start of the given network, LAN 1 and LAN 2
// (the larger host count first when their prefixes are equal), the other LANs in order, then
// the links as /30. Returns false, with every solution text empty, for a record that no draw
// produces and whose plan would not be sound (a block outside the given network or not on a
// boundary of its size, a value out of its range).
bool CreerSolution(Exercice& ex);

// One whole draw in the order of the generation button: network, its text, prefix lengths,
// host counts, plan; the error count back to 0, no answer and nothing placed on the rows yet.
// The layout is drawn apart (PlaceExercice, Disposition.h). False when the plan is refused.
bool GenereExercice(Exercice& ex);

// Forgets every answer (the answer cells are empty again).
void EffaceReponses(Exercice& ex);

} // namespace engine
