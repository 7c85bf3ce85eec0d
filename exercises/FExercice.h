#pragma once
// The exercise screens: FMoyen (levels Simple and Complexe) and FTresComplexe (Très Complexe),
// one class configured twice. Each screen owns the record of the exercise it shows.

#include "exercises/DesignExercice.h"
#include "exercises/engine/basVLSM.h"
#include "platform/forms/Form.h"

#include <QString>

namespace exercices {

class FExercice : public platform::Form {
public:
    explicit FExercice(engine::Configuration configuration);

    const ConfigEcran& config() const { return cfg_; }

    // The exercise shown: given network, prefix lengths, host counts, solutions, error count.
    engine::Exercice ex;

    // ---- events
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void BGenerer_Click();
    void BCommencer_Click();
    void LRep_Click(int Index);
    void LabPoste_Click(int Index);
    void BFin_Click();
    void BCorrection_Click();
    void BInfo_Click();
    void BRetour_Click();

    // ---- operations on the answer table
    void AfficheSolution();
    void MasqueSolution();
    // True blocks every answer cell, false opens them.
    void BloqueTableau(bool boolBloque);
    // Draws a layout and puts the LANs of the record on the rows of the diagram and the table.
    void RemplirEcran();

protected:
    platform::Design design() const override;

private:
    void montrerSolution(bool visible);
    // Back to the main menu: loads and shows it once, unloads this screen once.
    void retournerAuMenu();

    const ConfigEcran& cfg_;
    bool retourEnCours_ = false;

    platform::Tableau<platform::Etiquette> LRep{this, "LRep"};
    platform::Tableau<platform::Etiquette> LSol{this, "LSol"};
    platform::Tableau<platform::Etiquette> LabPoste{this, "LabPoste"};
    platform::Tableau<platform::Etiquette> LabLAN{this, "LabLAN"};
    platform::Tableau<platform::Etiquette> LabLAN1{this, "LabLAN1"};
    // The heading over the solutions: on the screen of the levels Simple and Complexe only.
    platform::Poignee<platform::Etiquette> LabSolution{this, "LabSolution", platform::kFacultatif};
    platform::Poignee<platform::Etiquette> Lcommentaire{this, "Lcommentaire"};
    platform::Poignee<platform::Etiquette> LabResGlobal{this, "LabResGlobal"};
    platform::Poignee<platform::Etiquette> LNberreur{this, "LNberreur"};
    platform::Poignee<platform::Etiquette> LNbErreurCommentaire{this, "LNbErreurCommentaire"};
    platform::Poignee<platform::Cadre> Frame1{this, "Frame1"};
    platform::Poignee<platform::ImageVB> ImaVisage{this, "ImaVisage"};
    platform::Poignee<platform::ImageVB> ImaNeutre{this, "ImaNeutre"};
    platform::Poignee<platform::ImageVB> ImaPerdu{this, "ImaPerdu"};
    platform::Poignee<platform::ImageVB> ImaGagne1{this, "ImaGagne1"};
    platform::Poignee<platform::Bouton> BCommencer{this, "BCommencer"};
    platform::Poignee<platform::Bouton> BFin{this, "BFin"};
    platform::Poignee<platform::Bouton> BCorrection{this, "BCorrection"};
};

// The two screens, one object each for the whole run.
FExercice& FMoyen();
FExercice& FTresComplexe();

// The main menu that the screens return to (set by the shell at start-up). Without one, the
// return only unloads the exercise screen.
void DefinirEcranMenu(platform::Form* menu);
platform::Form* EcranMenu();

// The program's icon, the window icon of both screens. It is the shell's: the shell hands it over
// with the menu. Until then the screens have no icon.
void DefinirIconeApplication(const QString& chemin);
QString IconeApplication();

} // namespace exercices
