#pragma once
// The start of the main program: identity, settings, version text, the refusal of a second
// instance, the settings file, then the splash, shown modally until it hands over to the menu.

namespace basvoPrincipal {

// Runs once, first. Returns when the splash has handed over to the main menu; the program then
// lives in the menu's events. A second instance shows its message and ends the program instead.
void Main();

} // namespace basvoPrincipal
