#pragma once
// The screen and the mouse pointer, as the screens' code sees them.

namespace platform {

// Mouse pointers.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbArrowHourglass = 13;

// One pointer for the whole program, the last call wins: 11 the hourglass, 0 the default pointer.
void DefinirPointeur(int pointeur);
int PointeurCourant();

// Size of the screen in twips (15 to a pixel).
int LargeurEcran();
int HauteurEcran();
// For tests: a screen of that size in twips (0, 0 puts the real one back).
void DefinirTailleEcran(int largeurTwips, int hauteurTwips);

} // namespace platform
