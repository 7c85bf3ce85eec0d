#pragma once
// The hidden greeting screen: a card rises out of a deck, pauses two seconds at the top, sinks
// back, and a new card is dealt each time it is back at the deck. It closes itself 50 seconds
// after it was loaded, or earlier through its OK button, shown once the card has reached the top.

#include "platform/forms/Form.h"

#include <cstdint>

namespace shell {

class FEgg : public platform::Form {
public:
    FEgg();

    // Card numbers of PicAs: 0 a back, 1 to 4 the aces of spades, hearts, clubs and diamonds,
    // 5 the author's card.
    static constexpr std::int16_t kAsPique = 1;
    static constexpr std::int16_t kAsCoeur = 2;
    static constexpr std::int16_t kAsTrefle = 3;
    static constexpr std::int16_t kAsCarreau = 4;
    static constexpr std::int16_t kCarteAuteur = 5;
    // Places of the rising card (its Top within Frame1, in twips).
    static constexpr int kBas = 1440;
    static constexpr int kHaut = 350;
    static constexpr int kPas = 40;

    // State of the screen: it lasts for the whole run, across closings and openings.
    bool bCarteAuteur = false;   // F2: the next deal is the author's card, with the name under it
    std::int16_t iEtat = 0;      // deal state, 0 to 5
    std::int16_t iCarte = 0;     // card dealt last, 1 to 5
    bool bMonte = false;         // the card moves up
    bool bBascule = false;       // the next click on the name label passes 27 (else 99)

    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Timer1_Timer();
    void PicCarteMontante_Click();
    void Label5_Click();
    void BFin_Click();
    void TimerFin_Timer();

    // One step of the animation: boolChange reverses the direction, intCoul 27 or 99 sets the
    // deal state before anything else.
    void MouvementCarte(bool boolChange, std::int16_t intCoul);
    // Waits duree seconds of the clock's time of day without handling any event; a wait that
    // runs over midnight ends all the same.
    static void delay(double duree);

    // The Top of the rising card (0 when the screen is not loaded).
    int PositionCarte() const;

protected:
    platform::Design design() const override;

private:
    // The card of the deal state just reached; the random fifth deal starts the sequence again.
    std::int16_t choisirCarte();

    platform::Poignee<platform::Minuterie> Timer1{this, "Timer1"};
    platform::Poignee<platform::Minuterie> TimerFin{this, "TimerFin"};
    platform::Poignee<platform::Bouton> BFin{this, "BFin"};
    platform::Poignee<platform::BoitePicture> PicCarteMontante{this, "PicCarteMontante"};
    platform::Tableau<platform::BoitePicture> PicAs{this, "PicAs"};
    platform::Poignee<platform::Etiquette> Label5{this, "Label5"};
};

// The program's one rising-card screen.
FEgg& fEgg();

} // namespace shell
