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

// The launcher's folder, from the bytes that the system gives for the running file
// (/proc/self/exe): a folder whose name is not valid UTF-8 is reached through a handle kept open
// on it ("/proc/self/fd/N"). Empty when it cannot be known.
QString DossierLanceur();
// The same for an executable's absolute path in bytes (tests).
QString DossierDepuisOctets(const QByteArray& executable);

// The main program's file: gappli followed by ".vo", in the launcher's own folder (never the
// current folder); empty when the folder cannot be known, which the start reports as a missing
// file.
QString CheminProgrammePrincipal();

// Sets the module data and shows the splash modally; returns the program's exit code once the
// splash has ended the launcher (0 when the main program was started).
int Main();

} // namespace bremolin
