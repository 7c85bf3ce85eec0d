#pragma once
// The builder of the form model: at every load, a screen's design turned into its window and
// controls (ConstructeurForm.cpp, one named step per rule). The builder reaches the form through
// the interface below and nothing else; the form implements it privately.

#include "platform/forms/Design.h"
#include "platform/forms/FenetreForm.h"

namespace platform {

// What the builder needs of the form it builds: where the window and the controls go, and the
// form's entry points for the controls' events.
class FormAConstruire {
public:
    // The screen's name: the window's, and the one that a design fault names.
    virtual const QString& nomEcran() const = 0;
    // Who the window asks when it is closed, activated or typed in.
    virtual ProprietaireFenetre& proprietaireFenetre() = 0;
    // The new window, before any control is made.
    virtual void recevoirFenetre(FenetreForm* fenetre) = 0;
    // Each control by name and index (-1 outside an array), menus included.
    virtual void recevoirControle(const QString& nom, int index, QObject* controle) = 0;
    // Each timer, which the form stops at the unload.
    virtual void recevoirMinuterie(Minuterie* minuterie) = 0;
    // A click on a control (a button, a menu item, any other control but a shape).
    virtual void clic(const QString& nom, int index) = 0;
    // A tick of a timer.
    virtual void tic(const QString& nom, int index) = 0;

protected:
    ~FormAConstruire() = default;
};

// Builds the window and the controls of `d` and hands them to the form. A design fault (a control
// given twice, a container or a parent menu that the design lacks) stops the program.
void construireForm(FormAConstruire& form, const Design& d);

// Stops the program on a fault of a screen's design or code, with a message that names the
// screen ("L'écran FDemo " followed by `faute`): found at the load rather than as a wrong screen
// or a crash at a later click.
[[noreturn]] void arreterEcran(const QString& ecran, const QString& faute);

} // namespace platform
