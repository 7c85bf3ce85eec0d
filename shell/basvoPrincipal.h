#pragma once
// The program's identity, set once by Main and only read afterwards.

#include <QString>

namespace basvoPrincipal {

extern QString gNomProgram;  // the program's name: settings file and section, splash, about box
extern QString gDateVersion; // release date, dd-mm-yyyy
extern QString gBuild;       // build stamp, 14 characters yyyymmdd-hh'h'mm
extern QString gInfosMAJ;    // news line written into a new settings file
extern QString gappli;       // base name of the help file
extern QString gVersion;     // "Ver 1.0.9 du : 09-10-2013"

// The version numbers of this build: the project's version.
int VersionMajeure();
int VersionMineure();
int VersionRevision();

// Steps 1 to 6 of the start-up: the author, the name, the dates and texts of this release (from
// the header that CMake generates), gappli.
void DefinirIdentite();
// The version text from the version numbers and gDateVersion.
QString ConstruireVersion();

} // namespace basvoPrincipal
