#pragma once
// The settings file of the program (update mode, build stamp of the build that created it, the
// one-time notice that updates have ended) and the check for a newer build on the maker's server.

#include <QDate>
#include <QString>
#include <functional>

namespace basMiseAJour {

// Shared with the update check; empty until the settings routines set them.
extern QString gSection;    // section of the settings file and of the versions file
extern QString gVersionIni; // build stamp recorded in the settings file ("0" without a file)
extern QString gMAJ;        // update mode read from the settings file: "auto" or "manuel"

// The program's identity, handed over by the start-up before the first call of any routine
// below: the program's name (settings file name and section), the build stamp, the stamp of the
// build before it (whose settings files get the end-of-updates notice) and the news line written
// into a new settings file. Its title, the agent text of the check, is the platform's.
void PrendreIdentite(const QString& nomProgram, const QString& build, const QString& buildPrecedent,
                     const QString& infosMAJ);

// For tests: the date whose year picks the wording of the notice (an empty function puts the
// system clock back).
void RemplacerDateDuJour(std::function<QDate()> date);

// Path of the settings file: the program's folder, the program's name and ".ini".
QString CheminIni();

// One key of an INI file: read (the empty text when the file, section or key is missing; at
// most 254 characters), written (file and section created when missing; a failure is ignored).
QString LireIni(const QString& fichier, const QString& section, const QString& cle);
void EcrireIni(const QString& fichier, const QString& section, const QString& cle, const QString& valeur);

// Creates the settings file with this build's stamp, mode "auto" and the news line when there is
// none; an existing file is never touched.
void CreerIniMAJ();
// Reads the settings into gSection, gVersionIni and gMAJ; shows the end-of-updates notice once
// for a file created by the build before this one, then switches the mode to "manuel".
void LireParametresMAJ();

// Base address of the update server (the versions file is at "/download/versions.ini" below it)
// and the page that tells whether the internet can be reached: from TARVIK_UPDATE_SERVER and
// TARVIK_PROBE_URL when set, otherwise the build's defaults, which name none. Without a probe
// page the server's home page serves; without a server both are empty and the check asks nobody.
QString AdresseServeurMAJ();
QString AdresseSonde();

// The whole check, silent on every failure. `mode` "auto" is skipped when the settings say
// "manuel", and the check ends at once when no server is configured. Waits for the network for
// a bounded time only (limitesReseau: under ten seconds for the whole check).
void MiseAJour(const QString& mode);
// True when build stamp a is older than b: their first 14 characters compared as text, without
// regard to case, in the user's locale order.
bool EstPlusAncienne(const QString& a, const QString& b);

} // namespace basMiseAJour
