#pragma once
// Where the program lives: its folder and the base name of its executable. Tests put a folder
// of their own in place so that settings and downloads stay in a scratch folder.

#include <QString>

namespace platform {

// The program's folder, without a trailing separator except for the root folder.
QString DossierProgramme();
// The executable's file name without its folder and extension.
QString NomExecutable();
// The path of a file in the program's folder: one separator between the two, none added when
// the folder already ends with one (the root folder).
QString CheminDansDossier(const QString& dossier, const QString& nomFichier);
QString CheminDansDossierProgramme(const QString& nomFichier);

// For tests: replace the folder or the name (an empty text puts the real one back).
void RemplacerDossierProgramme(const QString& dossier);
void RemplacerNomExecutable(const QString& nom);

} // namespace platform
