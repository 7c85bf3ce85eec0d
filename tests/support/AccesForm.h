#pragma once
// Test access to a form, from the outside as a user reaches it: a click on a control by its
// name, a timer's tick, the widget where a typed key goes; and the controls that the screen's
// handles hold, to check them against its design.

#include "platform/forms/Form.h"

namespace essais {

// A user's click: a button clicks, a menu item triggers, any other control gets the mouse's
// press and release. Nothing happens, and false is returned, when the form is not loaded or the
// control is missing, hidden, disabled or takes no click (a shape).
bool cliquer(platform::Form& form, const QString& nom, int index = -1);
// One tick of a timer, when it is running (false otherwise).
bool declencherTimer(platform::Form& form, const QString& nom, int index = -1);
// Where the toolkit sends a key typed in the form's window: the control with the focus, or the
// window itself when nothing has it (nullptr while the form is not loaded).
QWidget* cibleClavier(const platform::Form& form);
// Every control that the screen's handles hold ("LRep(2)" for an array's element): empty while
// the screen is not loaded.
QStringList controlesDesPoignees(const platform::Form& form);

} // namespace essais
