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

// The program's identity, from the header that CMake generates: the author, the name, the date,
// the build stamp and the news line of this release, then gappli; the name is handed to the
// platform as the program's title, and the settings routines get theirs.
void DefinirIdentite();
// The version text from the version numbers and gDateVersion.
QString ConstruireVersion();

} // namespace basvoPrincipal
