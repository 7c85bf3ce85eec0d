#pragma once
// The about box: the program's name, version, last update, author and years, beside a four-card
// animation. Clicking the cards types a hidden code; F2 and an empty label switch the photo card
// on and off; a transparent label opens the rising-card screen while the day equals the hour.

#include "platform/forms/Form.h"

#include <QString>
#include <cstdint>

namespace basVOTOOLSAppli {
// The next tick of the about box's animation starts it again from its first step.
extern bool gbRelanceAnimation;
} // namespace basVOTOOLSAppli

namespace shell {

class FEgg;

class FAbout : public platform::Form {
public:
    // egg: the rising-card screen that the hidden entries open.
    explicit FAbout(FEgg& egg);

    // Elements of Picture1: the back, the four display slots, the four aces, the photo card.
    static constexpr std::int16_t kDos = 0;
    static constexpr std::int16_t kAsPique = 5;
    static constexpr std::int16_t kAsCoeur = 6;
    static constexpr std::int16_t kAsTrefle = 7;
    static constexpr std::int16_t kAsCarreau = 8;
    static constexpr std::int16_t kPhoto = 9;

    // Kept for the whole run, across closings and openings.
    bool bPhoto = false;               // the draw deals the photo card
    std::int16_t iCarteCourante = 0;   // the card dealt last (5 to 9), 0 before the first deal
    QString sCode;                     // the code typed so far by clicking the cards
    // The animation's counters; a restart clears them at the next tick.
    std::int16_t iPas = 0;             // step within a phase, 1 to 4
    std::int16_t iPhase = 0;           // 0, 1 or 2
    std::int16_t iMode = 0;            // 0 the aces, 1 the deal
    std::int16_t iQuart = 0;           // quarter of the minute at the last draw; 0 in photo mode
    std::int16_t iSousPas = 0;         // slot of the walking card, then hiding step
    std::int16_t iCarteTiree = 0;      // the card drawn, 5 to 9

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void BOk_Click();
    void Label6_Click();
    void Label5_Click();
    void Picture1_Click(int Index);
    void Timer1_Timer();

protected:
    platform::Design design() const override;

private:
    // The card drawn at the fourth back: by the quarter of the minute, or the photo card.
    void Tirage();
    // Slot shown or hidden, and the card that it shows.
    void montrer(int slot, bool visible);
    void donner(int slot, int carte);
    // Loads the rising-card screen, closes the about box and shows that screen modally.
    void ouvrirFEggModal();

    FEgg& egg_;

    platform::Tableau<platform::BoitePicture> Picture1{this, "Picture1"};
    platform::Poignee<platform::Etiquette> Label1{this, "Label1"};
    platform::Poignee<platform::Etiquette> Label2{this, "Label2"};
    platform::Poignee<platform::Etiquette> Label3{this, "Label3"};
    platform::Poignee<platform::Etiquette> Label4{this, "Label4"};
    platform::Poignee<platform::Etiquette> Label8{this, "Label8"};
    platform::Poignee<platform::Etiquette> LKeyCode{this, "LKeyCode"};
    platform::Poignee<platform::Minuterie> Timer1{this, "Timer1"};
};

// The program's one about box.
FAbout& fAbout();

} // namespace shell
