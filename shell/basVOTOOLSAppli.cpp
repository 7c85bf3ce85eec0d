#include "shell/basVOTOOLSAppli.h"

#include "platform/system/Dialogues.h"
#include "platform/forms/Ecran.h"
#include "platform/forms/Form.h"
#include "platform/system/Ouvreur.h"

#include <QVariant>
#include <cmath>

namespace basVOTOOLSAppli {

ChaineFixe13 gAuteur;

namespace {
// The scale is a property of the form object, so it lasts as the form's own variables do.
const char* const kModeEchelle = "ScaleMode";
const char* const kEchelleGauche = "ScaleLeft";
const char* const kEchelleHaut = "ScaleTop";

int proprieteEntiere(const platform::Form& frm, const char* nom, int defaut)
{
    const QVariant v = frm.property(nom);
    return v.isValid() ? v.toInt() : defaut;
}
} // namespace

void PointeurSouris(int intPointeur)
{
    platform::DefinirPointeur(intPointeur);
}

void PointeurNormal(platform::Form& frm)
{
    (void)frm;
    PointeurSouris(platform::vbDefault);
}

void CentreForm(platform::Form& frm)
{
    // Single precision, as the window's place has always been computed.
    const float gauche = platform::LargeurEcran() / 2.0f - frm.Width() / 2.0f;
    const float haut = platform::HauteurEcran() / 2.0f - frm.Height() / 2.0f;
    frm.Move(static_cast<int>(std::lround(gauche)), static_cast<int>(std::lround(haut)));
}

void EchellePixels(platform::Form& frm)
{
    frm.setProperty(kModeEchelle, vbPixels);
    frm.setProperty(kEchelleHaut, 0);
    frm.setProperty(kEchelleGauche, 0);
}

int ModeEchelle(const platform::Form& frm)
{
    return proprieteEntiere(frm, kModeEchelle, vbTwips);
}

int EchelleGauche(const platform::Form& frm)
{
    return proprieteEntiere(frm, kEchelleGauche, 0);
}

int EchelleHaut(const platform::Form& frm)
{
    return proprieteEntiere(frm, kEchelleHaut, 0);
}

void InitFormPixels(platform::Form& frm)
{
    PointeurSouris(platform::vbHourglass);
    CentreForm(frm);
    EchellePixels(frm);
}

void InitFormPrincipale(platform::Form& frm)
{
    PointeurSouris(platform::vbHourglass);
    CentreForm(frm);
}

void AfficheAide(QWidget* fenetre, const QString& strFichier)
{
    (void)fenetre;
    // The desktop's viewer says nothing when the file is missing, where a help system would have:
    // tell the user here rather than let the menu entry do nothing.
    if (!platform::OuvrirFichierLocal(strFichier))
        platform::MsgBox(QStringLiteral("Impossible d'ouvrir le fichier d'aide « %1 ».").arg(strFichier),
                         platform::vbExclamation);
}

} // namespace basVOTOOLSAppli
