#pragma once
// The message screen: a text, one picture of a catalogue of seven, two extra lines and an OK
// button. AfficheMessage (basVOPresentation.h) fills it and shows it modally.

#include "platform/Form.h"

namespace shell {

class FMessage : public platform::Form {
public:
    FMessage();
    void BOk_Click();

protected:
    platform::Design design() const override;
};

// The message screen of the program (one for the whole run).
FMessage& EcranMessage();

} // namespace shell
