#pragma once
// The goodbye screen: "Au revoir", the version and the author for three seconds, then the end
// of the program.

#include "platform/forms/Form.h"

namespace shell {

class FAuRevoir : public platform::Form {
public:
    FAuRevoir();

    void Form_Load() override;
    void Timer1_Timer();
    void BOk_Click();

    // The line under the greeting: the version text and the author's name.
    static QString TexteAuteur();

protected:
    platform::Design design() const override;

private:
    platform::Poignee<platform::Minuterie> Timer1{this, "Timer1"};
    platform::Poignee<platform::Etiquette> LAuteur{this, "LAuteur"};
};

// The goodbye screen of the program (one for the whole run).
FAuRevoir& EcranAuRevoir();

} // namespace shell
