#pragma once
// The message screen: a text, one picture of a catalogue of seven, two extra lines and an OK
// button. AfficheMessage (basVOPresentation.h) fills it and shows it modally.

#include "platform/forms/Form.h"

namespace shell {

class FMessage : public platform::Form {
public:
    FMessage();
    void BOk_Click();

    // The controls that AfficheMessage fills.
    platform::Poignee<platform::Etiquette> LTexte{this, "LTexte"};
    platform::Poignee<platform::Etiquette> Lstr1{this, "Lstr1"};
    platform::Poignee<platform::Etiquette> LStr2{this, "LStr2"};
    platform::Tableau<platform::BoitePicture> PictMsg{this, "PictMsg"};

protected:
    platform::Design design() const override;
};

// The message screen of the program (one for the whole run).
FMessage& EcranMessage();

} // namespace shell
