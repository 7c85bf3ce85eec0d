/*
 * Maps each card to the path of its SVG picture among the shell's resources. A value outside the
 * enumeration matches no case, falls past the switch and gets the empty text.
 */
#include "shell/Cartes.h"

namespace shell {

QString CheminCarte(Carte carte)
{
    switch (carte) {
    case Carte::Dos: return QStringLiteral(":/shell/cards/dos.svg");
    case Carte::AsPique: return QStringLiteral(":/shell/cards/as_pique.svg");
    case Carte::AsCoeur: return QStringLiteral(":/shell/cards/as_coeur.svg");
    case Carte::AsTrefle: return QStringLiteral(":/shell/cards/as_trefle.svg");
    case Carte::AsCarreau: return QStringLiteral(":/shell/cards/as_carreau.svg");
    case Carte::Photo: return QStringLiteral(":/shell/cards/photo.svg");
    case Carte::Auteur: return QStringLiteral(":/shell/cards/auteur.svg");
    }
    return QString();
}

} // namespace shell
