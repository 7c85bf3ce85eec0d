// The about box's card animation and the code typed by clicking its cards.
#include "shell/FAbout.h"

#include "platform/system/Dialogues.h"
#include "platform/system/Horloge.h"
#include "shell/basVOTOOLSAppli.h"

namespace shell {

using namespace platform;

namespace {

const QString kCodeCredit = QStringLiteral("8M");
const QString kCodeFEgg = QStringLiteral("3Z");

// What a click appends for the card dealt last: nothing for the photo card or before any deal.
QString Symbole(int carte)
{
    switch (carte) {
    case FAbout::kAsPique: return QStringLiteral("Z");
    case FAbout::kAsCoeur: return QStringLiteral("M");
    case FAbout::kAsTrefle: return QStringLiteral("3");
    case FAbout::kAsCarreau: return QStringLiteral("8");
    default: return QString();
    }
}

} // namespace

void FAbout::montrer(int slot, bool visible)
{
    if (QWidget* w = Picture1.siExiste(slot))
        w->setVisible(visible);
}

void FAbout::donner(int slot, int carte)
{
    copierImage(Picture1[slot], Picture1[carte]);
}

void FAbout::Timer1_Timer()
{
    if (basVOTOOLSAppli::gbRelanceAnimation)
        iPas = iPhase = iMode = iQuart = iSousPas = iCarteTiree = 0;
    basVOTOOLSAppli::gbRelanceAnimation = false;

    if (++iPas > 4)
        iPas = 1;
    if (iMode == 0 && iPhase == 0) {
        // The aces come one by one.
        montrer(iPas, true);
        donner(iPas, iPas + 4);
        if (iPas == 4) {
            iPas = 0;
            iPhase = 1;
        }
    } else if (iMode == 0) {
        // ... and vanish from the last one.
        montrer(5 - iPas, false);
        if (iPas == 4) {
            iPas = 0;
            iPhase = 0;
            iMode = 1;
        }
    } else if (iMode == 1 && iPhase == 0) {
        // Four backs, then the draw.
        montrer(iPas, true);
        donner(iPas, kDos);
        if (iPas == 4) {
            iPhase = 1;
            Tirage();
            iSousPas = 1;
        }
    } else if (iMode == 1 && iPhase == 1) {
        // The drawn card walks from the first slot to the fourth.
        donner(iSousPas, iCarteTiree);
        donner(iSousPas == 1 ? 4 : iSousPas - 1, kDos);
        if (++iSousPas > 4) {
            iSousPas = 1;
            iPhase = 2;
        }
    } else if (iMode == 1 && iPhase == 2) {
        montrer(5 - iSousPas, false);
        if (++iSousPas > 4) {
            iPas = 0;
            iPhase = 0;
            iMode = 0;
        }
    }
}

void FAbout::Tirage()
{
    iQuart = static_cast<std::int16_t>(Seconde() / 15 + 1);
    if (bPhoto)
        iQuart = 0;
    static const std::int16_t cartes[] = {kPhoto, kAsPique, kAsCoeur, kAsTrefle, kAsCarreau};
    iCarteTiree = cartes[iQuart];
    iCarteCourante = iCarteTiree;
}

void FAbout::Picture1_Click(int Index)
{
    (void)Index;
    const QString symbole = Symbole(iCarteCourante);
    if (symbole.isEmpty())
        sCode.clear();
    else
        sCode += symbole;
    if (auto* l = LKeyCode.siCharge())
        l->setText(sCode);

    if (sCode == kCodeCredit)
        MsgBox(QStringLiteral("The best of ....is writing by ") + basVOTOOLSAppli::gAuteur.texte(), vbOKOnly);
    else if (sCode == kCodeFEgg)
        ouvrirFEggModal();
    else
        return;
    // The label keeps showing the completed code until the next click.
    sCode.clear();
    bPhoto = true;
}

} // namespace shell
