#include "shell/Cartes.h"

#include <QtGlobal>

// Outside the namespace: the resources of a static library are registered by their file's name.
static void ChargerRessourcesCartes()
{
    Q_INIT_RESOURCE(cartes);
}

namespace shell {

QString CheminCarte(Carte carte)
{
    static const bool chargees = (ChargerRessourcesCartes(), true);
    Q_UNUSED(chargees);
    switch (carte) {
    case Carte::Dos: return QStringLiteral(":/shell/cartes/dos.svg");
    case Carte::AsPique: return QStringLiteral(":/shell/cartes/as_pique.svg");
    case Carte::AsCoeur: return QStringLiteral(":/shell/cartes/as_coeur.svg");
    case Carte::AsTrefle: return QStringLiteral(":/shell/cartes/as_trefle.svg");
    case Carte::AsCarreau: return QStringLiteral(":/shell/cartes/as_carreau.svg");
    case Carte::Photo: return QStringLiteral(":/shell/cartes/photo.svg");
    case Carte::Auteur: return QStringLiteral(":/shell/cartes/auteur.svg");
    }
    return QString();
}

} // namespace shell
