#include "exercises/engine/Correction.h"

namespace engine {

SeuilsVisage SeuilsVisageEcran(Configuration c)
{
    return c == Configuration::Moyen ? SeuilsVisage{1, 3} : SeuilsVisage{2, 5};
}

Visage VisagePourErreurs(int iNbErreur, const SeuilsVisage& seuils)
{
    if (iNbErreur <= seuils.iMaxSourire)
        return Visage::Sourire;
    return iNbErreur <= seuils.iMaxNeutre ? Visage::Neutre : Visage::Triste;
}

Correction CorrigeExercice(Exercice& ex, const SeuilsVisage& seuils)
{
    const std::size_t n = static_cast<std::size_t>(NbLignes(ex.configuration));
    Correction c;
    c.bJuste.assign(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string* reponse = i < ex.sReponse.size() ? &ex.sReponse[i] : nullptr;
        const std::string* solution = i < ex.sSolLigne.size() ? &ex.sSolLigne[i] : nullptr;
        c.bJuste[i] = reponse && solution && !solution->empty() && *reponse == *solution;
        if (!c.bJuste[i])
            ++c.iNbErreur;
    }
    ex.iNbErreur = c.iNbErreur;
    c.visage = VisagePourErreurs(c.iNbErreur, seuils);
    return c;
}

} // namespace engine
