#pragma once
// Draws chosen by a test: while an object lives, every call of Aleatoire records its bounds
// and returns the next value of the script. A value that Aleatoire could not return for those
// bounds is a fault of the test itself and fails it.

#include "exercises/engine/basVONombre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <utility>
#include <vector>

class TirageScripte {
public:
    explicit TirageScripte(std::vector<double> valeurs) : mValeurs(valeurs.begin(), valeurs.end())
    {
        engine::DefinitTirageAleatoire([this](double a, double b) { return Tire(a, b); });
    }
    ~TirageScripte() { engine::DefinitTirageAleatoire({}); }
    TirageScripte(const TirageScripte&) = delete;
    TirageScripte& operator=(const TirageScripte&) = delete;

    // The bounds of every draw, in order.
    std::vector<std::pair<double, double>> bornes;
    bool Epuise() const { return mValeurs.empty(); }

private:
    double Tire(double a, double b)
    {
        bornes.emplace_back(a, b);
        const double plusPetit = engine::CalculeTirage(a, b, 0.0f);
        const double plusGrand = engine::CalculeTirage(a, b, std::nextafter(1.0f, 0.0f));
        if (mValeurs.empty()) {
            ADD_FAILURE() << "draw (" << a << ", " << b << ") not in the script";
            return plusPetit;
        }
        const double v = mValeurs.front();
        mValeurs.pop_front();
        if (v < plusPetit || v > plusGrand)
            ADD_FAILURE() << "scripted " << v << " cannot come from (" << a << ", " << b << ")";
        return v;
    }
    std::deque<double> mValeurs;
};

// Seeds the generator for the test and puts the clock back at the end.
class GraineFixe {
public:
    explicit GraineFixe(std::uint64_t graine) { engine::SemeAleatoire(graine); }
    ~GraineFixe() { engine::SemeAleatoireDepuisHorloge(); }
};
