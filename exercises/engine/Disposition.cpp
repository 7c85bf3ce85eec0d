#include "exercises/engine/Disposition.h"

#include "exercises/engine/basVONombre.h"

namespace engine {

namespace {

constexpr int kDispositionsMoyen[6][3] = {
    {1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1},
};

constexpr int kDispositionsTresComplexe[8][6] = {
    {1, 2, 3, 4, 5, 6}, {2, 1, 3, 4, 5, 6}, {3, 2, 4, 1, 5, 6}, {3, 4, 2, 1, 6, 5},
    {4, 2, 3, 1, 5, 6}, {4, 3, 2, 6, 5, 1}, {1, 3, 2, 6, 5, 4}, {1, 3, 5, 2, 4, 6},
};

const char* InfoBulleLAN(Configuration c)
{
    return c == Configuration::Moyen ? "Nombre d'hôtes : " : "Nombre d'adresses :";
}

} // namespace

int NbDispositions(Configuration c)
{
    return c == Configuration::Moyen ? 6 : 8;
}

std::int16_t TireDisposition(Configuration c)
{
    return VersEntier16(Aleatoire(1, NbDispositions(c)));
}

int LANDeLaLigne(Configuration c, int k, int i)
{
    if (k < 1 || k > NbDispositions(c) || i < 0 || i >= NbLAN(c))
        return 0;
    return c == Configuration::Moyen ? kDispositionsMoyen[k - 1][i] : kDispositionsTresComplexe[k - 1][i];
}

std::vector<LigneEcran> CalculePlacement(const Exercice& ex, int k)
{
    const Configuration c = ex.configuration;
    std::vector<LigneEcran> lignes;
    if (k < 1 || k > NbDispositions(c) || ex.dNbPostesLAN.size() < static_cast<std::size_t>(NbLAN(c)) ||
        ex.sSolLAN.size() < static_cast<std::size_t>(NbLAN(c)) || ex.sSolWAN.size() < static_cast<std::size_t>(NbWAN(c)))
        return lignes;
    lignes.resize(static_cast<std::size_t>(NbLignes(c)));
    const int nbLAN = NbLAN(c);
    for (int i = 0; i < nbLAN; ++i) {
        const int m = LANDeLaLigne(c, k, i) - 1;
        LigneEcran& ligne = lignes[static_cast<std::size_t>(i)];
        ligne.bLigneLAN = true;
        ligne.sNbPostes = TexteEntier(ex.dNbPostesLAN[static_cast<std::size_t>(m)]);
        ligne.bInfoBulle = true;
        ligne.sInfoBulle = InfoBulleLAN(c) + ligne.sNbPostes;
        ligne.sSolution = ex.sSolLAN[static_cast<std::size_t>(m)];
    }
    for (int w = 0; w < NbWAN(c); ++w) {
        LigneEcran& ligne = lignes[static_cast<std::size_t>(nbLAN + w)];
        // FMoyen names its links apart from the LAN names, and writes no tooltip on them.
        ligne.bInfoBulle = c == Configuration::TresComplexe;
        if (ligne.bInfoBulle)
            ligne.sInfoBulle = "Nombre d'adresses : 2";
        ligne.sSolution = ex.sSolWAN[static_cast<std::size_t>(w)];
    }
    return lignes;
}

std::vector<LigneEcran> PlaceExercice(Exercice& ex)
{
    std::vector<LigneEcran> lignes = CalculePlacement(ex, TireDisposition(ex.configuration));
    ex.sSolLigne.assign(static_cast<std::size_t>(NbLignes(ex.configuration)), std::string());
    for (std::size_t i = 0; i < lignes.size() && i < ex.sSolLigne.size(); ++i)
        ex.sSolLigne[i] = lignes[i].sSolution;
    return lignes;
}

} // namespace engine
