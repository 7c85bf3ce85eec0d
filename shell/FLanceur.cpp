/*
 * Shows the splash and hands over to the menu given to its constructor. Form_Initialize fills the
 * labels and starts Timer1 at 3000 ms. Each activation repaints the splash and then loads the menu
 * behind it. The tick stops the timer and takes the same path as the OK button: the splash
 * unloads, the menu shows, and the automatic update check runs last.
 */
#include "shell/FLanceur.h"

#include "shell/FPrincipal.h"
#include "shell/Images.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"
#include "update/basMiseAJour.h"

using namespace platform;

namespace shell {

// menu_ is a reference, so the menu must outlive the splash; EcranLanceur passes the main menu,
// which is never deleted.
FLanceur::FLanceur(Form& menu) : Form(QStringLiteral("FLanceur")), menu_(menu)
{
    surClic(QStringLiteral("BOk"), [this] { BOk_Click(); });
    surTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
}

void FLanceur::Form_Initialize()
{
    basVOTOOLSAppli::InitFormPixels(*this);
    // The design leaves Timer1 at interval 0 and inactive, so the three-second count starts only
    // here.
    Timer1->definirInterval(3000);
    Timer1->definirEnabled(true);
    LProgramNom->setText(basvoPrincipal::gNomProgram);
    LAuteur->setText(basVOTOOLSAppli::gAuteur);
    LVersion->setText(basvoPrincipal::gVersion);
    basVOTOOLSAppli::PointeurNormal(*this);
}

void FLanceur::Form_Activate()
{
    // Set again at every activation, not only at initialisation, so the labels show the current
    // gAuteur and gNomProgram.
    LAuteur->setText(basVOTOOLSAppli::gAuteur);
    LProgramNom->setText(basvoPrincipal::gNomProgram);
    // Complete on screen before the menu's loading keeps the program busy.
    Refresh();
    // Runs on every activation, after the splash is painted.
    menu_.Load();
}

void FLanceur::Timer1_Timer()
{
    // Interval 0 and disabled before the hand-over, so no second tick can call BOk_Click again.
    Timer1->definirInterval(0);
    Timer1->definirEnabled(false);
    BOk_Click();
}

void FLanceur::BOk_Click()
{
    // Unloaded before the menu shows, so the splash is gone when the menu appears.
    Unload();
    menu_.Show();
    // After the menu is on screen, so that whatever the check says shows over it.
    basMiseAJour::MiseAJour(QStringLiteral("auto"));
}

Design FLanceur::design() const
{
    Design d;
    // No title bar: no caption and no control box.
    d.bordure(vbFixedSingleForm, false, false, false);
    d.client(7935, 4890).fond(0xC0C0C0).centre().icone(kImageApplication);

    d.picture(QStringLiteral("Picture1")).place(120, 120, 7575, 4575).fond(0xC0C0C0);
    const QString panneau = QStringLiteral("Picture1");
    d.picture(QStringLiteral("PLogoRVN")).dans(panneau).place(120, 120, 2715, 2820).bordure(vbBSNone)
        .apparence(vbFlat).fond(0xC0C0C0).ajuste().image(kImageLogo).sansTab();
    d.label(QStringLiteral("LProgramNom")).dans(panneau).place(3225, 120, 3975, 615).transparent()
        .bordure(vbFixedSingle).aligne(vbCenter).police(Police::Mono(15.75).Gras().Italique()).couleur(0x800080);
    d.label(QStringLiteral("Label1")).dans(panneau).place(3240, 840, 3975, 255).transparent().aligne(vbCenter)
        .couleur(0x800000).texte(QStringLiteral("Copyright"));
    d.label(QStringLiteral("LAuteur")).dans(panneau).place(3240, 1200, 3975, 255).transparent().aligne(vbCenter)
        .couleur(0x800000);
    d.label(QStringLiteral("LVersion")).dans(panneau).place(3240, 1560, 3975, 255).transparent().aligne(vbCenter)
        .couleur(0x800000);
    d.bouton(QStringLiteral("BOk")).dans(panneau).place(120, 3000, 2775, 375).texte(QStringLiteral("&Ok"))
        .fond(0xC0C0C0).ordreTab(0);
    d.label(QStringLiteral("Label3")).dans(panneau).place(3000, 3000, 4335, 375).bordure(vbFixedSingle)
        .aligne(vbCenter).police(Police::Sans(9.75)).couleur(vbHighlight).fond(0xC0C0C0)
        .texte(QStringLiteral("Optimisé pour un affichage en 1024 x 768"));
    // Started by the initialisation, not by the design.
    d.timer(QStringLiteral("Timer1")).dans(panneau).intervalle(0).inactif();
    return d;
}

FLanceur& EcranLanceur()
{
    // The first call also creates the main menu through EcranPrincipal, and binds the splash to it
    // for the whole run.
    static FLanceur* ecran = new FLanceur(EcranPrincipal());
    return *ecran;
}

} // namespace shell
