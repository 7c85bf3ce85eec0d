/*
 * Shows the goodbye screen and ends the program three seconds later. Form_Load fills the author
 * line and starts Timer1. Its tick and the hidden BOk button both go through BOk_Click, which
 * stops the timer, puts back the normal pointer and then calls Fin().
 */
#include "shell/FAuRevoir.h"

#include "shell/Images.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"

using namespace platform;
using namespace basVOTOOLSAppli;

namespace shell {

FAuRevoir::FAuRevoir() : Form(QStringLiteral("FAuRevoir"))
{
    surTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
    surClic(QStringLiteral("BOk"), [this] { BOk_Click(); });
}

QString FAuRevoir::TexteAuteur()
{
    return basvoPrincipal::gVersion + QStringLiteral(" - ") + gAuteur.texte();
}

void FAuRevoir::Form_Load()
{
    // The hourglass stays until the end of the program.
    InitFormPixels(*this);
    // The design leaves the interval at 0, so this 3000 ms sets the tick, and with it the end,
    // three seconds after the load.
    Timer1->definirInterval(3000);
    Timer1->definirEnabled(true);
    LAuteur->setText(TexteAuteur());
}

void FAuRevoir::Timer1_Timer()
{
    BOk_Click();
}

void FAuRevoir::BOk_Click()
{
    // siCharge yields no timer when it is not loaded. When it is loaded, disabling it keeps
    // another tick from reaching Fin() again.
    if (Minuterie* t = Timer1.siCharge())
        t->definirEnabled(false);
    PointeurNormal(*this);
    Fin();
}

Design FAuRevoir::design() const
{
    Design d;
    d.bordure(vbFixedDialog, false, false, false);
    d.client(7560, 2220).fond(vbWindowBackground);

    const QString panneau = QStringLiteral("Picture4");
    d.picture(panneau).place(120, 120, 7095, 1935).bordure(vbBSNone).apparence(vbFlat).fond(0xFFFFFF);
    d.picture(QStringLiteral("PReponse")).dans(panneau).place(720, 600, 480, 480).bordure(vbBSNone).apparence(vbFlat)
        .fond(vbWindowBackground).image(kImageApplication).sansTab();
    d.label(QStringLiteral("LReponse")).dans(panneau).place(1560, 360, 1140, 300).texte(QStringLiteral("Au revoir"))
        .aligne(vbCenter).police(Police::Sans(12)).fond(0xFFFFFF);
    d.forme(QStringLiteral("Shape1")).dans(panneau).place(1080, 240, 2175, 735).bord(0x800000);
    d.label(QStringLiteral("LAuteur")).dans(panneau).place(0, 1320, 7095, 615).aligne(vbCenter).fond(0xFFFFFF);
    // Hidden and out of the tab order, so the timer's tick is what normally reaches its handler.
    d.bouton(QStringLiteral("BOk")).dans(panneau).place(0, 0, 255, 255).cache().sansTab();
    d.timer(QStringLiteral("Timer1")).intervalle(0);
    return d;
}

FAuRevoir& EcranAuRevoir()
{
    // Created on the first call and never deleted, so the same screen serves the whole run.
    static FAuRevoir* ecran = new FAuRevoir;
    return *ecran;
}

} // namespace shell
