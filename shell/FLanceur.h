#pragma once
// The splash screen of the program: its name, author and version beside the logo. It loads the
// main menu behind itself when it comes up, and hands over to it three seconds after its
// creation or at its OK button: it goes, the menu shows, and the update check runs over the menu.

#include "platform/forms/Form.h"

namespace shell {

class FLanceur : public platform::Form {
public:
    // `menu`: the screen loaded behind the splash and shown at the hand-over.
    explicit FLanceur(platform::Form& menu);

    void Form_Initialize() override;
    void Form_Activate() override;
    void Timer1_Timer();
    void BOk_Click();

protected:
    platform::Design design() const override;

private:
    platform::Form& menu_;
    platform::Poignee<platform::Minuterie> Timer1{this, "Timer1"};
    platform::Poignee<platform::Etiquette> LProgramNom{this, "LProgramNom"};
    platform::Poignee<platform::Etiquette> LAuteur{this, "LAuteur"};
    platform::Poignee<platform::Etiquette> LVersion{this, "LVersion"};
};

// The splash of the program (one for the whole run), handing over to the main menu.
FLanceur& EcranLanceur();

} // namespace shell
