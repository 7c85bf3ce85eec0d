#pragma once
// The main menu: the three exercise levels, the about box, the help file, the clock and the date,
// the diagram of the level Très Complexe, a hidden zone over the logo, and the way out of the
// program through the goodbye screen.

#include "platform/forms/Form.h"

#include <QAction>
#include <functional>

namespace shell {

class FPrincipal : public platform::Form {
public:
    FPrincipal();

    // True while a close request is to take the quit road; every activation sets it, a level
    // button clears it just before the menu hands over to an exercise.
    bool bQuitter = false;
    // Clicks on the hidden zone, kept across unloads: 0, 1, 2, back to 0 at the third.
    int iClicsLogo = 0;

    // What the about entries and the hidden zone's third click open (tests put their own).
    std::function<void()> ouvrirAPropos;
    std::function<void()> ouvrirFEgg;

    // ---- events
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Timer1_Timer();
    void BExoSimple_Click();
    void BExoMoyen_Click();
    void BTresComplexe_Click();
    void BAbout_Click();
    void MNUAbout_Click();
    void BFin_Click();
    void MNU_FicQuitter_Click();
    void MNU_Help_Click();
    void Label2_Click();

    // The help file's name: gappli followed by ".hlp", bare, looked up in the current directory.
    static QString NomFichierAide();

protected:
    platform::Design design() const override;

private:
    void ouvrirNiveau(bool facile, platform::Form& ecran);

    platform::Poignee<platform::Minuterie> Timer1{this, "Timer1"};
    platform::Poignee<platform::BoitePicture> ImaCoeur{this, "ImaCoeur"};
    platform::Poignee<QAction> MNU_Help{this, "MNU_Help"};
};

// The main menu of the program (one for the whole run). Its first use also makes it the screen
// that the exercise screens return to.
FPrincipal& EcranPrincipal();

} // namespace shell
