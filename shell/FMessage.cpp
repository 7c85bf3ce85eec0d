/*
 * Lays out the message screen; its only action is the OK button, which unloads it. PictMsg 0 is
 * the visible picture slot, while pictures 1 to 7 stay hidden, each holding ImageMessage(i). The
 * text labels and the visible slot are filled by the caller before the screen is shown.
 */
#include "shell/FMessage.h"

#include "shell/Images.h"

using namespace platform;

namespace shell {

FMessage::FMessage() : Form(QStringLiteral("FMessage"))
{
    surClic(QStringLiteral("BOk"), [this] { BOk_Click(); });
}

void FMessage::BOk_Click()
{
    Unload();
}

Design FMessage::design() const
{
    Design d;
    d.caption = QStringLiteral("[Quillfern] Informations ...");
    // No control box: the OK button is the way out.
    d.bordure(vbSizable, false, false, false);
    d.client(9240, 4050).fond(0xC0C0C0).centre().icone(kImageApplication);

    d.bouton(QStringLiteral("BOk")).place(120, 120, 1335, 495).texte(QStringLiteral("&Ok")).ordreTab(0);
    d.picture(QStringLiteral("PictMsg"), 0).place(1680, 120, 480, 480).bordure(vbBSNone).apparence(vbFlat)
        .fond(0xC0C0C0).ajuste();
    // Indices 1 to 7 only; slot 0 gets no image of its own in the design.
    for (int i = 1; i <= 7; ++i)
        d.picture(QStringLiteral("PictMsg"), i).place(0, 0, 540, 540).ajuste().cache().image(ImageMessage(i));

    const Police texte = Police::Sans(18);
    d.label(QStringLiteral("LTexte")).place(360, 720, 8325, 840).aligne(vbCenter).police(texte)
        .couleur(0x800000).fond(0xC0C0C0);
    // Wider than the window, as it always was: its centre lies right of the window's.
    d.label(QStringLiteral("Lstr1")).place(120, 1920, 10125, 360).aligne(vbCenter).police(texte)
        .couleur(0x800000).fond(0xC0C0C0);
    d.label(QStringLiteral("LStr2")).place(120, 2520, 8925, 360).aligne(vbCenter).police(texte)
        .couleur(0x800000).fond(0xC0C0C0);
    return d;
}

FMessage& EcranMessage()
{
    // Created on the first call and never deleted; every message reuses this one screen.
    static FMessage* ecran = new FMessage;
    return *ecran;
}

} // namespace shell
