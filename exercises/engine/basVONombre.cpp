#include "exercises/engine/basVONombre.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

std::uint64_t HorlogeReelle()
{
    return static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

std::uint64_t HorlogeFigee()
{
    return 0;
}

// Final mix of SplitMix64: a bijection that spreads every input bit over the whole word.
std::uint64_t Melange(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t (*gHorloge)() = HorlogeReelle;
std::uint64_t gEtat = Melange(HorlogeReelle());
std::function<double(double, double)> gTirage;

// The next r of the generator, a single-precision value with 0 <= r < 1. The clock is folded
// into the state rather than replacing it: reseeding with the same tick cannot bring a
// sequence back to where it started.
float TireReel()
{
    gEtat = (gEtat ^ Melange(gHorloge())) + 0x9E3779B97F4A7C15ULL;
    const std::uint64_t z = Melange(gEtat);
    // 24 bits: every value is exact in a float and the largest is 1 - 2^-24.
    return static_cast<float>(z >> 40) * 0x1p-24f;
}

} // namespace

double CalculeTirage(double a, double b, float r)
{
    const double rr = r;
    const double v = (a == 0) ? rr * b + 1 : (b - a + 1) * rr + a;
    double resultat = std::floor(v);
    // A 24-bit r keeps v below b + 1 for any range the exercises use; this keeps the promise
    // for any other non-empty range as well (with a = 0 the range starts at 1).
    const double bas = (a == 0) ? 1 : a;
    if (b >= bas && resultat > b)
        resultat = std::floor(b);
    return resultat;
}

double Aleatoire(double a, double b)
{
    if (gTirage)
        return gTirage(a, b);
    return CalculeTirage(a, b, TireReel());
}

void SemeAleatoire(std::uint64_t graine)
{
    gEtat = graine;
    gHorloge = HorlogeFigee;
}

void SemeAleatoireDepuisHorloge()
{
    gHorloge = HorlogeReelle;
    gEtat = Melange(HorlogeReelle());
}

void DefinitHorlogeAleatoire(std::uint64_t (*horloge)())
{
    gHorloge = horloge ? horloge : HorlogeReelle;
}

void DefinitTirageAleatoire(std::function<double(double, double)> tirage)
{
    gTirage = std::move(tirage);
}

bool LitNombre(const std::string& t, double& valeur)
{
    std::size_t debut = t.find_first_not_of(' ');
    if (debut == std::string::npos)
        return false;
    const std::size_t fin = t.find_last_not_of(' ') + 1;
    if (t[debut] == '+')
        ++debut;
    // from_chars also reads "inf", "nan" and the like, which are not numbers here.
    const std::size_t chiffre = (debut < fin && t[debut] == '-') ? debut + 1 : debut;
    if (chiffre >= fin || !(std::isdigit(static_cast<unsigned char>(t[chiffre])) || t[chiffre] == '.'))
        return false;
    const char* premier = t.data() + debut;
    const char* dernier = t.data() + fin;
    const auto [fini, erreur] = std::from_chars(premier, dernier, valeur);
    return erreur == std::errc() && fini == dernier;
}

std::int16_t VersEntier16(double v)
{
    if (std::isnan(v))
        return 0;
    const double arrondi = std::nearbyint(v);
    if (arrondi <= std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (arrondi >= std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(arrondi);
}

std::string TexteEntier(double v)
{
    // Whole numbers that fit 53 bits, the usual case, skip the slower general formatting.
    if (v >= 0 && v <= 9007199254740992.0 && v == std::floor(v))
        return std::to_string(static_cast<std::uint64_t>(v));
    char tampon[400];
    std::snprintf(tampon, sizeof tampon, "%.0f", v);
    return tampon;
}

std::string DecimalVersBinaire(const std::string& t)
{
    double n = 0;
    if (!t.empty() && !LitNombre(t, n))
        return "Erreur";
    if (n > 2147483647.0 || n < 0 || std::isnan(n))
        return "Erreur";
    // Rounded the way a 32-bit conversion rounds (to nearest, ties to even); then whole.
    auto m = static_cast<std::int64_t>(std::nearbyint(n));
    if (m > 2147483647)
        return "Erreur";
    // Digits come lowest first; they are gathered in that order and turned round at the end.
    std::string resultat;
    do {
        resultat += (m % 2 == 0) ? '0' : '1';
        m /= 2;
    } while (m != 0);
    std::reverse(resultat.begin(), resultat.end());
    return resultat;
}

std::string BinaireVersDecimal(const std::string& t)
{
    // The length is counted in a 16-bit integer: a longer text has no answer.
    if (t.size() > 32767)
        return "Erreur";
    double somme = 0;
    const std::size_t longueur = t.size();
    for (std::size_t i = 1; i <= longueur; ++i) {
        if (t[longueur - i] == '1')
            somme += std::ldexp(1.0, static_cast<int>(i - 1));
    }
    if (std::isinf(somme))
        return "Erreur";
    return " " + TexteEntier(somme);
}

void CompleteChaine(std::string& t, std::int16_t n, const std::string& pattern, bool bGauche)
{
    const std::int16_t fois = n;
    if (fois < 1)
        return;
    std::string ajout;
    ajout.reserve(pattern.size() * static_cast<std::size_t>(fois));
    for (std::int16_t i = 0; i < fois; ++i)
        ajout += pattern;
    t = bGauche ? ajout + t : t + ajout;
}

} // namespace engine
