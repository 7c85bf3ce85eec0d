/*
 * Gives each failure number its description and turns a failure into one critical message through
 * the current message box. It also starts the main program after checking its file, so each reason
 * for not starting gets its own number. An empty Echec means success.
 */
#include "launcher/Echec.h"

#include "launcher/BoiteMessage.h"
#include "launcher/Reglages.h"

#include <QFileInfo>
#include <QProcess>

namespace bremolin {

Echec EchecNumero(int numero)
{
    switch (numero) {
    case 0:
        // Zero is no failure: an empty Echec, whose ok() is true.
        return {};
    case kErreurAppelIncorrect:
        return {numero, QStringLiteral("Appel de procédure ou argument incorrect")};
    case kErreurFichierIntrouvable:
        return {numero, QStringLiteral("Fichier introuvable")};
    case kErreurPermissionRefusee:
        return {numero, QStringLiteral("Permission refusée")};
    case kErreurAccesChemin:
        return {numero, QStringLiteral("Erreur d'accès au chemin/fichier")};
    case kErreurInattendue:
        return {numero, QStringLiteral("Erreur inattendue")};
    default:
        // Any other number, such as 7, keeps its value and gets the generic description.
        return {numero, QStringLiteral("Erreur définie par l'application ou par l'objet")};
    }
}

void SignalerEchec(const Echec& echec)
{
    if (echec.numero == kErreurInattendue) {
        boiteMessage().MsgBoxCritique(QStringLiteral("Il manque le fichier DLL suivant : Asycfilt.dll"),
                                      QStringLiteral(" Site web de l'auteur : ") + AdresseWebAuteur());
        return;
    }
    boiteMessage().MsgBoxCritique(
        QStringLiteral("erreur number: ") + QString::number(echec.numero) +
            QStringLiteral(" - description : ") + echec.description,
        QStringLiteral(" Prévenir l'auteur : ") + AdresseMailAuteur());
}

Echec DemarrerProgramme(const QString& chemin)
{
    // Checked first so that each case gets its own number; QProcess alone reports them all
    // as one "failed to start".
    const QFileInfo fichier(chemin);
    // The order matters: a missing path gives 53 before any other test, and an existing folder
    // gives 75 because isDir is tested before isExecutable.
    if (!fichier.exists())
        return EchecNumero(kErreurFichierIntrouvable);
    if (fichier.isDir())
        return EchecNumero(kErreurAccesChemin);
    if (!fichier.isExecutable())
        return EchecNumero(kErreurPermissionRefusee);

    QProcess processus;
    processus.setProgram(fichier.absoluteFilePath());
    processus.setArguments({});
    // Only the start itself is checked; the started program's exit or crash afterwards is not seen
    // here.
    if (!processus.startDetached())
        return EchecNumero(kErreurAppelIncorrect);
    return {};
}

} // namespace bremolin
