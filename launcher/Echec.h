#pragma once
// Failures of the launcher, numbered as the run-time errors of the platform it was designed
// for, and the start of the main program that can raise them.

#include <QString>

namespace bremolin {

struct Echec {
    int numero = 0; // 0: no failure
    QString description;

    bool ok() const { return numero == 0; }
};

// The numbers in use.
constexpr int kErreurAppelIncorrect = 5;       // the system refused to start the file
constexpr int kErreurFichierIntrouvable = 53;  // no such file
constexpr int kErreurPermissionRefusee = 70;   // the file may not be run
constexpr int kErreurAccesChemin = 75;         // the name is a folder, not a file
constexpr int kErreurInattendue = 50003;       // a piece of the program itself is missing

// The failure with its usual description.
Echec EchecNumero(int numero);

// Shows the critical message for the failure: 50003 stands for a missing system library and
// names it, with the author's web address in the title; any other failure gives its number
// and description, with the author's mail address in the title.
void SignalerEchec(const Echec& echec);

// Starts the program file at the absolute path chemin as a new, independent process with no
// argument, without a shell and without waiting for it.
Echec DemarrerProgramme(const QString& chemin);

} // namespace bremolin
