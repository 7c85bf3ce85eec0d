#pragma once
// Number routines shared by the exercise engine: the random draw that every choice of an
// exercise goes through, and the text conversions that the addressing plan uses to split an
// address into its third and fourth octets.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A whole number between a and b, returned as a double. A lower bound of exactly 0 draws from
// 1 to b; an empty range (b = a - 1) returns a. Every call mixes the clock into the generator
// first, without losing what the generator already holds, so calls within one clock tick still
// differ from one another.
double Aleatoire(double a, double b);

// The arithmetic of one draw for a given r (0 <= r < 1), apart from the generator, so that the
// extreme values of r can be checked. The result is never above b when the range is not empty.
double CalculeTirage(double a, double b, float r);

// Puts the generator in a known state and stops mixing the clock in, for a reproducible run.
void SemeAleatoire(std::uint64_t graine);
// Seeds the generator from the clock and mixes the real clock in again at every draw (what the
// program does; also the state at start-up).
void SemeAleatoireDepuisHorloge();
// Replaces the clock that each draw mixes in (nullptr: the real clock). For tests.
void DefinitHorlogeAleatoire(std::uint64_t (*horloge)());
// Replaces every draw of Aleatoire by a function of its bounds (an empty function: the
// generator again). Lets a test see each range drawn from and choose the value returned.
void DefinitTirageAleatoire(std::function<double(double a, double b)> tirage);

// Binary digits of the number that t holds (a leading blank is allowed, the empty text is 0),
// without leading zeros. "Erreur" for a number above 2147483647, and also for what has no
// binary form here: a text that holds no number, or a negative number.
std::string DecimalVersBinaire(const std::string& t);

// Decimal text, preceded by one blank, of the binary digits of t: each character "1" counts,
// every other character counts nothing. "Erreur" when t is longer than 32767 characters or
// its value cannot be held.
std::string BinaireVersDecimal(const std::string& t);

// Adds pattern n times to t, in front when bGauche is true, at the end otherwise. A count
// below 1 leaves t as it is.
void CompleteChaine(std::string& t, std::int16_t n, const std::string& pattern, bool bGauche);

// Reads the number that a text holds, blanks around it allowed (the form that the text
// routines above give and take). False when the text holds no number.
bool LitNombre(const std::string& t, double& valeur);

// Whole number to a 16-bit integer as the engine keeps it: rounded to nearest, ties to even.
// Callers pass values that fit; anything else saturates instead of being undefined.
std::int16_t VersEntier16(double v);

// Decimal digits of a whole number of 0 or more: no blank, sign, grouping or fraction ("100", "5").
std::string TexteEntier(double v);

} // namespace engine
