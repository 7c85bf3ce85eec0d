#pragma once
// The playing cards that the about box and the rising-card screen show: a back, the four aces,
// the photo card and the author's card, each 71 x 96 pixels, kept as resources of the shell.

#include <QString>

namespace shell {

enum class Carte { Dos, AsPique, AsCoeur, AsTrefle, AsCarreau, Photo, Auteur };

// Resource path of a card's picture.
QString CheminCarte(Carte carte);

} // namespace shell
