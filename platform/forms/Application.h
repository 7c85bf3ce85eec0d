#pragma once
// Set-up of the application shared by the program's main and the tests that build screens.

class QApplication;

namespace platform {

// Loads Qt's own French translation (standard dialogs and buttons), makes the designs' font
// names ("MS Sans Serif", "Courier New") resolve to installed fonts, gives the application the
// designs' default font, and leaves the end of the program to Fin(). Returns false when the
// translation could not be loaded (the program still runs). Calling it again does nothing more.
bool PreparerApplication(QApplication& app);

} // namespace platform
