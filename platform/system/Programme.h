#pragma once
// Where the program lives: its folder and the base name of its executable, found from the bytes
// the system gives for the running file (/proc/self/exe), so that a folder whose name is not
// valid UTF-8 (an archive unpacked from another system) is still found. Tests put a folder of
// their own in place so that settings and downloads stay in a scratch folder.

#include <QByteArray>
#include <QString>

namespace platform {

// The program's folder, without a trailing separator except for the root folder; the empty text
// when it cannot be known, and then nothing is ever written in its place.
QString DossierProgramme();
// The executable's file name without its folder and extension.
QString NomExecutable();
// The running executable's own folder, where the programs shipped with it are, whatever a test
// has put in place of the program's folder; the empty text when it cannot be known.
QString DossierExecutable();
// The path of a file in the program's folder: one separator between the two, none added when
// the folder already ends with one (the root folder). The empty text for an unknown folder.
QString CheminDansDossier(const QString& dossier, const QString& nomFichier);
QString CheminDansDossierProgramme(const QString& nomFichier);

// The folder of the executable whose absolute path is `executable`, in the system's bytes. A
// name that the program's texts cannot carry back to the same bytes is reached through a handle
// kept open on the folder ("/proc/self/fd/N"). Empty when the folder cannot be opened.
QString DossierDepuisExecutable(const QByteArray& executable);
QString NomDepuisExecutable(const QByteArray& executable);

// Handles on the folder of the executable whose absolute path is `executable` become
// close-on-exec, so that no program started from here (the browser, the help viewer) receives
// them: the launcher hands its own on to the program it starts, which then keeps it to itself.
// Other handles are left as they are. Without an argument: the running program's folder.
void GarderPoigneesDossier(const QByteArray& executable);
void GarderPoigneesDossier();

// For tests: replace the folder or the name (an empty text puts the real one back).
void RemplacerDossierProgramme(const QString& dossier);
void RemplacerNomExecutable(const QString& nom);

} // namespace platform
