#pragma once
// What the exercise screen tests share: a fixture that prepares the application, answers the
// boxes by script, makes the draws reproducible, and small readers of the controls.

#include "exercises/FExercice.h"
#include "exercises/engine/basVONombre.h"
#include "platform/system/Dialogues.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

namespace essai {

using engine::Configuration;
using exercices::FExercice;

inline QString nomConfiguration(Configuration c)
{
    return c == Configuration::Moyen ? QStringLiteral("FMoyen") : QStringLiteral("FTresComplexe");
}

// The screen under test is a fresh object of its own, so that no test sees another's state.
class EcranEssai : public ::testing::TestWithParam<Configuration> {
protected:
    void SetUp() override
    {
        engine::SemeAleatoire(20131009);
        engine::gbNiveauFacile = false;
        ecran = std::make_unique<FExercice>(GetParam());
        ecran->Load();
    }
    void TearDown() override
    {
        ecran.reset();
        engine::DefinitTirageAleatoire({});
        engine::SemeAleatoireDepuisHorloge();
        engine::gbNiveauFacile = false;
    }

    int N() const { return ecran->config().nbLignes(); }
    QString texte(const char* nom, int i = -1) const { return ecran->label(QString::fromLatin1(nom), i)->text(); }
    long fond(const char* nom, int i = -1) const
    {
        return platform::couleurFond(ecran->label(QString::fromLatin1(nom), i));
    }
    long couleur(const char* nom, int i = -1) const
    {
        return platform::couleurTexte(ecran->label(QString::fromLatin1(nom), i));
    }
    bool actif(const char* bouton) const { return ecran->bouton(QString::fromLatin1(bouton))->isEnabled(); }
    bool visible(const char* nom, int i = -1) const
    {
        return ecran->widget(QString::fromLatin1(nom), i)->isVisibleTo(ecran->fenetre());
    }
    // True when ImaVisage shows the picture of the hidden face image `face`.
    bool visageEst(const char* face) const
    {
        const QImage montre = platform::image(ecran->image(QStringLiteral("ImaVisage"))).toImage();
        const QImage attendu = platform::image(ecran->image(QString::fromLatin1(face))).toImage();
        return !attendu.isNull() && montre == attendu;
    }
    void cliquer(const char* nom, int i = -1) { essais::cliquer(*ecran, QString::fromLatin1(nom), i); }

    // Generates, opens the entry, and types every answer: the solution of each row, except the
    // rows that `fausse` gives another text for (an empty text leaves the row unanswered).
    template <class F>
    void repondre(F fausse)
    {
        cliquer("BGenerer");
        cliquer("BCommencer");
        for (int i = 0; i < N(); ++i) {
            boites.reponsesSaisies.push_back(fausse(i, texte("LSol", i)));
            cliquer("LRep", i);
        }
        cliquer("BFin");
    }

    platform::DialoguesScriptesEnPlace boites;
    std::unique_ptr<FExercice> ecran;
};

inline std::string nomParametre(const ::testing::TestParamInfo<Configuration>& info)
{
    return nomConfiguration(info.param).toStdString();
}

} // namespace essai

#define ECRANS_ESSAI(Suite)                                                                                   \
    INSTANTIATE_TEST_SUITE_P(Ecrans, Suite,                                                                   \
                             ::testing::Values(engine::Configuration::Moyen, engine::Configuration::TresComplexe), \
                             essai::nomParametre)
