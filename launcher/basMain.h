#pragma once
// Start-up of the launcher and its module data.

#include <QString>

namespace bremolin {

// Set once by Main (InitialiserIdentite).
extern QString gNomProgram; // the launcher's executable name, without folder and extension
extern QString gappli;      // its copy: base of the main program's file name
extern QString gVersion;    // "Ver 1.00 (32bits)"

// Sets the module data from the running executable.
void InitialiserIdentite();

// The main program's file: gappli followed by ".vo", in the launcher's own folder (never the
// current folder).
QString CheminProgrammePrincipal();

// Sets the module data and shows the splash modally; returns the program's exit code once the
// splash has ended the launcher (0 when the main program was started).
int Main();

} // namespace bremolin
