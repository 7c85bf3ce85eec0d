#pragma once
// Values and routines shared by the program's screens: the author's name, the mouse pointer,
// the placing and scaling of a window, and the help file.

#include <QString>

class QWidget;

namespace platform {
class Form;
}

namespace basVOTOOLSAppli {

// The author's name always holds exactly 13 characters: shorter values are padded with blanks on
// the right, longer ones are cut.
class ChaineFixe13 {
public:
    ChaineFixe13() : m_texte(13, QLatin1Char(' ')) {}
    ChaineFixe13& operator=(const QString& valeur)
    {
        m_texte = valeur.left(13).leftJustified(13, QLatin1Char(' '));
        return *this;
    }
    operator QString() const { return m_texte; }
    const QString& texte() const { return m_texte; }

private:
    QString m_texte;
};

extern ChaineFixe13 gAuteur;

// Scale modes that EchellePixels and ModeEchelle know.
constexpr int vbTwips = 1;
constexpr int vbPixels = 3;

// One pointer for the whole program, the last call wins: 11 the hourglass, 0 the default one.
void PointeurSouris(int intPointeur);
// The default pointer again; the form is not used.
void PointeurNormal(platform::Form& frm);
// Moves the form to the centre of the screen, keeping its size (a form larger than the screen
// gets a negative place).
void CentreForm(platform::Form& frm);
// The form's drawing scale becomes pixels with the origin 0,0 (the place and size of controls
// stay in twips, as every design gives them).
void EchellePixels(platform::Form& frm);
// The scale mode last set on the form (vbTwips until EchellePixels), and its origin.
int ModeEchelle(const platform::Form& frm);
int EchelleGauche(const platform::Form& frm);
int EchelleHaut(const platform::Form& frm);
// Start of the loading of a pixel-scaled screen: hourglass, centred, pixel scale.
void InitFormPixels(platform::Form& frm);
// Start of the loading of the main menu: hourglass, centred.
void InitFormPrincipale(platform::Form& frm);
// Opens the help file at its contents with the desktop's viewer. A bare name is looked up in
// the current directory. The window is the one the help belongs to (it may be null).
void AfficheAide(QWidget* fenetre, const QString& strFichier);

} // namespace basVOTOOLSAppli
