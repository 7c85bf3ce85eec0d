/*
 * Lays out the about box and connects its clicks and timer to the handlers; the card animation and
 * the code logic live in the handlers. Picture1 has ten elements: slot 0 and slots 5 to 9 hold
 * hidden pictures that the animation copies into the four display slots, 1 to 4. Form_Load counts
 * one card click before anything else, because that click may complete a code and close the box.
 * It then fills the labels, raises gbRelanceAnimation so the first tick starts over, and starts
 * the timer. fAbout hands out the one box, built once with the rising-card screen.
 */
#include "shell/FAbout.h"

#include "platform/system/Horloge.h"
#include "shell/Cartes.h"
#include "shell/FEgg.h"
#include "shell/basVOPresentation.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"

namespace basVOTOOLSAppli {
// Also raised by BOk_Click, so every new opening's animation starts from its first step.
bool gbRelanceAnimation = false;
} // namespace basVOTOOLSAppli

namespace shell {

using namespace platform;

namespace {

constexpr long kGrisClair = 0xC0C0C0;
constexpr long kBleuFonce = 0x800000;
// Milliseconds between animation ticks, used both in the design and again when the box loads.
constexpr int kIntervalleAnimation = 800;
const QString kCopyright = QStringLiteral("© 2008 - 2013");

// Every label of the box: centred dark blue text.
Controle& LabelInfo(Design& d, const QString& nom, const QString& conteneur)
{
    return d.label(nom).dans(conteneur).aligne(vbCenter).couleur(kBleuFonce);
}

} // namespace

FAbout::FAbout(FEgg& egg) : Form(QStringLiteral("FAbout")), egg_(egg)
{
    surClic(QStringLiteral("BOk"), [this] { BOk_Click(); });
    surClic(QStringLiteral("Label6"), [this] { Label6_Click(); });
    surClic(QStringLiteral("Label5"), [this] { Label5_Click(); });
    // Picture1 is a control array: the handler gets the clicked element's index.
    surClic(QStringLiteral("Picture1"), [this](int Index) { Picture1_Click(Index); });
    surTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
}

Design FAbout::design() const
{
    Design d;
    d.caption = QStringLiteral("- A Propos ...-");
    d.client(7650, 4875).fond(kGrisClair).centre().previsualisationClavier();
    d.bordure(vbFixedDialog, false, false, false);
    d.police = Police::Sans(8.25).Gras();

    // Only the four display slots show; the others hold the pictures that the animation copies.
    // Later slots lie over earlier ones, so each card shows a strip of the one under it.
    const Carte images[] = {Carte::Dos, Carte::Dos, Carte::Dos, Carte::Dos, Carte::Dos,
                            Carte::AsPique, Carte::AsCoeur, Carte::AsTrefle, Carte::AsCarreau, Carte::Photo};
    // Indexed by element like images: slots 2 to 4 start 240 or so twips apart while each card is
    // 1065 wide, which makes the overlap.
    const int gauches[] = {480, 480, 720, 960, 1185, 480, 480, 480, 480, 480};
    for (int i = kDos; i <= kPhoto; ++i) {
        Controle& c = d.picture(QStringLiteral("Picture1"), i).place(gauches[i], 720, 1065, 1440).bordure(vbBSNone)
                          .fond(0xFFFFFF).ajuste().sansTab();
        // Slots 1 to 4 get no picture of their own here; they stay blank until the animation
        // copies one into them.
        if (i == kDos || i >= kAsPique)
            c.image(CheminCarte(images[i])).cache();
    }

    d.cadre(QStringLiteral("Frame1")).place(2760, 240, 4455, 1815).texte(QStringLiteral("Infos ...")).fond(kGrisClair);
    LabelInfo(d, QStringLiteral("Label1"), QStringLiteral("Frame1")).place(120, 240, 4260, 210).transparent();
    LabelInfo(d, QStringLiteral("Label2"), QStringLiteral("Frame1")).place(120, 600, 4215, 255).transparent();
    LabelInfo(d, QStringLiteral("Label4"), QStringLiteral("Frame1")).place(120, 960, 4215, 435).transparent();
    LabelInfo(d, QStringLiteral("Label8"), QStringLiteral("Frame1")).place(120, 1440, 4215, 255).fond(kGrisClair)
        .police(Police::Sans(8.25));

    d.cadre(QStringLiteral("Frame3")).place(2760, 2040, 4455, 855).fond(kGrisClair);
    LabelInfo(d, QStringLiteral("Label3"), QStringLiteral("Frame3")).place(120, 180, 4215, 255).transparent();
    LabelInfo(d, QStringLiteral("Label6"), QStringLiteral("Frame3")).place(120, 480, 3975, 255).fond(kGrisClair);

    d.cadre(QStringLiteral("Frame2")).place(120, 2880, 7215, 1695).fond(kGrisClair);
    LabelInfo(d, QStringLiteral("Label5"), QStringLiteral("Frame2")).place(120, 360, 6975, 495).transparent();
    LabelInfo(d, QStringLiteral("LKeyCode"), QStringLiteral("Frame2")).place(240, 840, 1095, 255).fond(kGrisClair);
    d.bouton(QStringLiteral("BOk")).dans(QStringLiteral("Frame2")).place(6000, 360, 972, 396)
        .texte(QStringLiteral("&OK")).ordreTab(0);

    // Started by the loading.
    d.timer(QStringLiteral("Timer1")).intervalle(kIntervalleAnimation).inactif();
    return d;
}

void FAbout::Form_Load()
{
    // The click that follows counts the card dealt last in an earlier opening toward the code; a
    // completed code sets bPhoto true again.
    bPhoto = false;
    Picture1_Click(1);
    // A code completed by that click may have opened the rising-card screen, which closes the box.
    if (!estCharge() || estEnDechargement())
        return;
    basVOTOOLSAppli::gbRelanceAnimation = true;
    basVOTOOLSAppli::EchellePixels(*this);
    basVOTOOLSAppli::CentreForm(*this);

    Label1->setText(basvoPrincipal::gNomProgram);
    Label2->setText(basVOTOOLSAppli::gAuteur.texte());
    Label3->setText(kCopyright);
    Label4->setText(basvoPrincipal::gVersion);
    Label8->setText(QStringLiteral("Dernière MAJ le : ") + basvoPrincipal::gDateVersion);

    // The design leaves the timer inactive; it runs only once the box has loaded.
    Timer1->definirInterval(kIntervalleAnimation);
    Timer1->definirEnabled(true);
    // No slot shows before the first tick.
    for (int i = kDos; i <= kAsCarreau; ++i)
        montrer(i, false);
    basVOTOOLSAppli::PointeurNormal(*this);
}

void FAbout::BOk_Click()
{
    Unload();
    // Set after Unload, so the next opening's first tick clears the counters left by this one.
    basVOTOOLSAppli::gbRelanceAnimation = true;
}

void FAbout::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    // F2 toggles photo mode whatever Shift holds.
    if (KeyCode == vbKeyF2)
        bPhoto = !bPhoto;
}

void FAbout::Label6_Click()
{
    bPhoto = !bPhoto;
}

void FAbout::Label5_Click()
{
    if (basVOPresentation::JourEgalHeure())
        ouvrirFEggModal();
}

void FAbout::ouvrirFEggModal()
{
    // The screen is loaded before the box unloads, and the box is gone before the modal wait, so
    // Form_Load sees the box no longer loaded.
    egg_.Load();
    Unload();
    egg_.ShowModal();
}

FAbout& fAbout()
{
    // Never destroyed: the program ends through Fin(), which closes it with the others.
    static FAbout* const forme = new FAbout(fEgg());
    return *forme;
}

} // namespace shell
