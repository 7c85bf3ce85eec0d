/*
 * Routines shared by the screens. AfficheMessage fills the message screen's labels and its picture
 * slot 0, then shows the screen modally. The other routines write the clock, title and date into
 * named labels of any form through definirTexte, which skips any label the form lacks.
 */
#include "shell/basVOPresentation.h"

#include "platform/forms/Form.h"
#include "platform/system/Horloge.h"
#include "shell/FMessage.h"

using namespace platform;

namespace basVOPresentation {

namespace {
void definirTexte(Form& frm, const QString& nom, const QString& texte)
{
    if (Etiquette* l = frm.label(nom))
        l->setText(texte);
}
} // namespace

void AfficheMessage(const QString& strTexte, int intIcone, const QString& strLigne1, const QString& strLigne2)
{
    shell::FMessage& f = shell::EcranMessage();
    f.Load();
    f.LTexte->setText(strTexte);
    f.Lstr1->setText(strLigne1);
    f.LStr2->setText(strLigne2);
    // Slot 0 is the picture on show and slots 1 to 7 are the catalogue it copies from, so intIcone
    // 0 leaves it as it was.
    BoitePicture* cible = f.PictMsg[0];
    if (intIcone != 0) {
        // A picture box that does not exist shows no picture rather than stopping the program.
        if (BoitePicture* source = f.PictMsg.siExiste(intIcone))
            copierImage(cible, source);
        else
            cible->definirImage(QPixmap());
    }
    f.ShowModal();
}

void AfficheHeure(Form& frm)
{
    definirTexte(frm, QStringLiteral("L_Heure"), TexteHeure().left(8));
}

void AfficheTitre(Form& frm, const QString& strTitre)
{
    definirTexte(frm, QStringLiteral("L_Societe"), QString());
    definirTexte(frm, QStringLiteral("L_Titre"), QStringLiteral(" ") + strTitre + QStringLiteral(" "));
    definirTexte(frm, QStringLiteral("L_Date"), QStringLiteral(" Date : ") + TexteDate() + QStringLiteral(" "));
}

bool JourEgalHeure()
{
    // With the date "09-10-2013" and the time "09:15:00", both sides give "09", so the result is
    // true.
    return TexteDate().left(2) == TexteHeure().left(2);
}

} // namespace basVOPresentation
