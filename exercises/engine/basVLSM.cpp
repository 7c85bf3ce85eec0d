#include "exercises/engine/basVLSM.h"

#include "exercises/engine/basVONombre.h"

#include <cmath>

namespace engine {

bool gbNiveauFacile = false;

int NbLAN(Configuration c)
{
    return c == Configuration::Moyen ? 3 : 6;
}

int NbWAN(Configuration c)
{
    return c == Configuration::Moyen ? 2 : 3;
}

int NbLignes(Configuration c)
{
    return NbLAN(c) + NbWAN(c);
}

Exercice::Exercice(Configuration c)
    : configuration(c),
      iMasqueLAN(NbLAN(c), 0),
      dNbPostesLAN(NbLAN(c), 0.0),
      sSolLAN(NbLAN(c)),
      sSolWAN(NbWAN(c)),
      sSolLigne(NbLignes(c)),
      sReponse(NbLignes(c))
{
}

namespace {

std::int16_t Tire16(double a, double b)
{
    return VersEntier16(Aleatoire(a, b));
}

// Block size of a prefix length: 2 to the power (32 - p).
double TailleBloc(int p)
{
    return std::ldexp(1.0, 32 - p);
}

// Prefix table of the level Complexe, one row per case. P3 is drawn from P2 + decalageP3
// (0 in case 1, where P3 may equal P2) up to p3Max; case 8 takes its P2 without a draw.
struct CasComplexe {
    std::int16_t p1, p2Min, p2Max;
    bool bTireP2;
    std::int16_t decalageP3, p3Max;
};
constexpr CasComplexe kCasComplexe[10] = {
    {20, 20, 24, true, 0, 29},  {20, 21, 24, true, 1, 29}, {19, 19, 23, true, 1, 29},
    {20, 21, 22, true, 1, 26},  {21, 21, 23, true, 1, 29}, {22, 22, 23, true, 1, 29},
    {23, 23, 24, true, 1, 29},  {22, 22, 22, false, 1, 29}, {23, 23, 26, true, 1, 27},
    {23, 24, 25, true, 1, 27},
};

// Simple: P1 by case, P2 from its lower bound to 29, P3 from P2 + 1 to 29 (30 when P2 is 29).
constexpr std::int16_t kP1Simple[3] = {25, 26, 27};
constexpr std::int16_t kP2MinSimple[3] = {26, 26, 27};

void GenereNbPostesLAN(Exercice& ex)
{
    for (std::size_t k = 0; k < ex.iMasqueLAN.size(); ++k) {
        const double t = TailleBloc(ex.iMasqueLAN[k]);
        ex.dNbPostesLAN[k] = Aleatoire((t - 2) / 2 + 1, t - 2);
        if (k == 1 && ex.dNbPostesLAN[1] == ex.dNbPostesLAN[0])
            ex.dNbPostesLAN[1] -= 1;
    }
}

// Third and fourth octets of an address, by way of its 16 binary digits: the route the plan
// has always taken, kept so that its texts come out the same way.
void OctetsParBinaire(std::int32_t lAdresse, std::int16_t& iOctet3, std::int16_t& iOctet4)
{
    std::string chiffres = DecimalVersBinaire(" " + std::to_string(lAdresse));
    CompleteChaine(chiffres, static_cast<std::int16_t>(16 - static_cast<int>(chiffres.size())), "0", true);
    double valeur = 0;
    LitNombre(BinaireVersDecimal(chiffres.substr(0, 8)), valeur);
    iOctet3 = VersEntier16(valeur);
    valeur = 0;
    LitNombre(BinaireVersDecimal(chiffres.substr(8, 8)), valeur);
    iOctet4 = VersEntier16(valeur);
}

struct Bloc {
    std::string* solution;
    std::int16_t prefixe;
};

bool EntreBornes(int v, int min, int max)
{
    return v >= min && v <= max;
}

} // namespace

void GenereReseauGlobal(std::int16_t& iOctet1, std::int16_t& iOctet2, std::int16_t& iOctet3,
                        std::int16_t& iOctet4, std::int16_t& iMasqueGlobal)
{
    iOctet4 = 0;
    if (gbNiveauFacile) {
        iMasqueGlobal = 24;
        switch (Tire16(1, 3)) {
        case 1:
            iOctet1 = 10;
            iOctet2 = Tire16(0, 254);
            iOctet3 = Tire16(0, 127);
            break;
        case 2:
            iOctet1 = 172;
            iOctet2 = Tire16(16, 31);
            iOctet3 = 0;
            break;
        default:
            iOctet1 = 192;
            iOctet2 = 168;
            iOctet3 = Tire16(0, 127);
            break;
        }
        return;
    }
    iMasqueGlobal = 16;
    iOctet3 = 0;
    if (Tire16(1, 2) == 1) {
        iOctet1 = 10;
        iOctet2 = Tire16(0, 127);
    } else {
        iOctet1 = 172;
        iOctet2 = Tire16(16, 31);
    }
}

std::string TexteReseauGlobal(const Exercice& ex)
{
    return std::to_string(ex.iOctet1) + "." + std::to_string(ex.iOctet2) + "." +
           std::to_string(ex.iOctet3) + "." + std::to_string(ex.iOctet4) + " /" +
           std::to_string(ex.iMasqueGlobal);
}

void GenereMasquesLAN(std::int16_t& iMasqueLAN1, std::int16_t& iMasqueLAN2, std::int16_t& iMasqueLAN3)
{
    if (gbNiveauFacile) {
        const int k = Tire16(1, 3) - 1;
        iMasqueLAN1 = kP1Simple[k];
        iMasqueLAN2 = Tire16(kP2MinSimple[k], 29);
        iMasqueLAN3 = Tire16(iMasqueLAN2 + 1, 29);
        return;
    }
    const CasComplexe& cas = kCasComplexe[Tire16(1, 10) - 1];
    iMasqueLAN1 = cas.p1;
    iMasqueLAN2 = cas.bTireP2 ? Tire16(cas.p2Min, cas.p2Max) : cas.p2Min;
    iMasqueLAN3 = Tire16(iMasqueLAN2 + cas.decalageP3, cas.p3Max);
}

void GenereMasquesLAN_TresComplexe(std::int16_t& iMasqueLAN1, std::int16_t& iMasqueLAN2,
                                   std::int16_t& iMasqueLAN3, std::int16_t& iMasqueLAN4,
                                   std::int16_t& iMasqueLAN5, std::int16_t& iMasqueLAN6)
{
    iMasqueLAN1 = 20;
    iMasqueLAN2 = 20;
    iMasqueLAN3 = Tire16(21, 24);
    iMasqueLAN4 = Tire16(iMasqueLAN3 + 1, iMasqueLAN3 + 2);
    iMasqueLAN5 = Tire16(iMasqueLAN4 + 1, 29);
    iMasqueLAN6 = Tire16(iMasqueLAN5 + 1, 30);
}

void GenereNbPostesLANmoyen(Exercice& ex)
{
    GenereNbPostesLAN(ex);
}

void GenereNbPostesLAN_TresComplexe(Exercice& ex)
{
    GenereNbPostesLAN(ex);
}

bool CreerSolution(Exercice& ex)
{
    const int nbLAN = static_cast<int>(ex.iMasqueLAN.size());
    const int nbWAN = static_cast<int>(ex.sSolWAN.size());
    for (auto& s : ex.sSolLAN)
        s.clear();
    for (auto& s : ex.sSolWAN)
        s.clear();

    // The start is third octet x 256 in 16-bit arithmetic: a third octet above 127 cannot be
    // formed, and nothing larger than a /16 fits the two octets that the plan hands out.
    if (!EntreBornes(nbLAN, 2, 6) || !EntreBornes(nbWAN, 0, 3) ||
        ex.dNbPostesLAN.size() != ex.iMasqueLAN.size() || ex.sSolLAN.size() != ex.iMasqueLAN.size() ||
        !EntreBornes(ex.iOctet1, 0, 255) || !EntreBornes(ex.iOctet2, 0, 255) ||
        !EntreBornes(ex.iOctet3, 0, 127) || !EntreBornes(ex.iOctet4, 0, 255) ||
        !EntreBornes(ex.iMasqueGlobal, 16, 30))
        return false;
    const std::int32_t lDebut = static_cast<std::int32_t>(ex.iOctet3) * 256 + ex.iOctet4;
    const double dTailleReseau = TailleBloc(ex.iMasqueGlobal);
    if (std::fmod(lDebut, dTailleReseau) != 0)
        return false;

    Bloc ordre[9];
    int nb = 0;
    const bool bLAN2Avant = ex.iMasqueLAN[0] == ex.iMasqueLAN[1] && !(ex.dNbPostesLAN[0] > ex.dNbPostesLAN[1]);
    ordre[nb++] = {&ex.sSolLAN[bLAN2Avant ? 1 : 0], ex.iMasqueLAN[bLAN2Avant ? 1 : 0]};
    ordre[nb++] = {&ex.sSolLAN[bLAN2Avant ? 0 : 1], ex.iMasqueLAN[bLAN2Avant ? 0 : 1]};
    for (int k = 2; k < nbLAN; ++k)
        ordre[nb++] = {&ex.sSolLAN[k], ex.iMasqueLAN[k]};
    for (int k = 0; k < nbWAN; ++k)
        ordre[nb++] = {&ex.sSolWAN[k], 30};

    const std::string tete = std::to_string(ex.iOctet1) + "." + std::to_string(ex.iOctet2) + ".";
    std::int32_t lAdresse = lDebut;
    for (int i = 0; i < nb; ++i) {
        // Every block must lie in the given network on a boundary of its own size. The draws
        // always give such a plan; any other would be a wrong answer key, so none is given.
        const double taille = EntreBornes(ordre[i].prefixe, 16, 30) ? TailleBloc(ordre[i].prefixe) : 0;
        if (taille == 0 || std::fmod(lAdresse, taille) != 0 || lAdresse + taille > lDebut + dTailleReseau) {
            for (int j = 0; j < i; ++j)
                ordre[j].solution->clear();
            return false;
        }
        std::int16_t o3 = 0;
        std::int16_t o4 = 0;
        OctetsParBinaire(lAdresse, o3, o4);
        *ordre[i].solution = tete + std::to_string(o3) + "." + std::to_string(o4) + "/" +
                             std::to_string(ordre[i].prefixe);
        lAdresse = static_cast<std::int32_t>(std::lround(taille + lAdresse));
    }
    return true;
}

bool GenereExercice(Exercice& ex)
{
    GenereReseauGlobal(ex.iOctet1, ex.iOctet2, ex.iOctet3, ex.iOctet4, ex.iMasqueGlobal);
    ex.sReseauGlobal = TexteReseauGlobal(ex);
    auto& p = ex.iMasqueLAN;
    if (ex.configuration == Configuration::Moyen) {
        GenereMasquesLAN(p[0], p[1], p[2]);
        GenereNbPostesLANmoyen(ex);
    } else {
        GenereMasquesLAN_TresComplexe(p[0], p[1], p[2], p[3], p[4], p[5]);
        GenereNbPostesLAN_TresComplexe(ex);
    }
    const bool bPlan = CreerSolution(ex);
    ex.iNbErreur = 0;
    ex.sSolLigne.assign(static_cast<std::size_t>(NbLignes(ex.configuration)), std::string());
    EffaceReponses(ex);
    return bPlan;
}

void EffaceReponses(Exercice& ex)
{
    ex.sReponse.assign(static_cast<std::size_t>(NbLignes(ex.configuration)), std::string());
}

} // namespace engine
