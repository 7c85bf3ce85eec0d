#include "shell/FEgg.h"

#include "exercises/engine/basVONombre.h"
#include "platform/system/Horloge.h"
#include "platform/system/Programme.h"
#include "shell/Cartes.h"
#include "shell/Images.h"
#include "shell/basVOTOOLSAppli.h"

#include <QThread>
#include <algorithm>

namespace shell {

using namespace platform;

namespace {

constexpr long kGrisClair = 0xC0C0C0;
constexpr long kBleuFonce = 0x800000;
constexpr int kIntervalleMax = 65535;
constexpr int kCodeAsTrefle = 99;
constexpr int kCodeAsCoeur = 27;
// The program file under this name deals the author's card in place of the ace of hearts.
const QString kNomAuteurExecutable = QStringLiteral("KLOVM");

// The author's address, fixed at build time unless the environment gives another one.
QString AdresseAuteur()
{
    const QString valeur = qEnvironmentVariable("TARVIK_AUTHOR_MAIL").trimmed();
    return valeur.isEmpty() ? QStringLiteral(TARVIK_AUTHOR_MAIL_DEFAULT) : valeur;
}

// The pictures of PicAs, by card number.
Carte CarteDuNumero(int numero)
{
    static const Carte cartes[] = {Carte::Dos, Carte::AsPique, Carte::AsCoeur, Carte::AsTrefle,
                                   Carte::AsCarreau, Carte::Auteur};
    return cartes[std::clamp(numero, 0, 5)];
}

// Half the interval, rounded to the nearest millisecond, a half to the even neighbour.
int Moitie(int intervalle)
{
    int moitie = intervalle / 2;
    if (intervalle % 2 == 1 && moitie % 2 == 1)
        ++moitie;
    return moitie;
}

} // namespace

FEgg::FEgg() : Form(QStringLiteral("FEgg"))
{
    surTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
    surTimer(QStringLiteral("TimerFin"), [this] { TimerFin_Timer(); });
    surClic(QStringLiteral("PicCarteMontante"), [this] { PicCarteMontante_Click(); });
    surClic(QStringLiteral("Label5"), [this] { Label5_Click(); });
    surClic(QStringLiteral("BFin"), [this] { BFin_Click(); });
}

Design FEgg::design() const
{
    Design d;
    // The load puts the author's name after it; a caption here gives the window its title bar.
    d.caption = QStringLiteral("Amical bonjour de ");
    d.client(6075, 5415).fond(kGrisClair).centre().previsualisationClavier();
    d.bordure(vbSizable, false, false, false);
    d.police = Police::Sans(8.25).Gras();

    d.label(QStringLiteral("LContactHaut")).place(0, 240, 6075, 255).aligne(vbCenter).fond(kGrisClair)
        .couleur(kBleuFonce).texte(QStringLiteral("Pour écrire à l'auteur :"));
    d.image(QStringLiteral("Image1")).place(0, 1080, 2715, 2820).image(kImageLogo);
    d.cadre(QStringLiteral("Frame1")).place(3000, 720, 3015, 3375).fond(kGrisClair);
    // The deck comes after the card in the table, so the card rises out from behind it.
    d.picture(QStringLiteral("PicCarteMontante")).dans(QStringLiteral("Frame1")).place(960, kBas, 1065, 1440)
        .bordure(vbBSNone).fond(0xFFFFFF).ajuste().sansTab().image(CheminCarte(Carte::AsCoeur));
    d.bouton(QStringLiteral("Command1")).dans(QStringLiteral("Frame1")).place(840, 1440, 1305, 1695)
        .fond(kGrisClair).graphiqueStyle().image(CheminCarte(Carte::Dos)).ordreTab(0);
    d.label(QStringLiteral("Label5")).place(3000, 4560, 3015, 375).aligne(vbCenter).fond(kGrisClair);
    d.bouton(QStringLiteral("BFin")).place(0, 4560, 2895, 375).texte(QStringLiteral("&Ok")).ordreTab(1);
    for (int i = 0; i <= kCarteAuteur; ++i)
        d.picture(QStringLiteral("PicAs"), i).place(0, 0, 1065, 1440).bordure(vbBSNone).ajuste().sansTab().cache()
            .image(CheminCarte(CarteDuNumero(i)));
    d.label(QStringLiteral("LContactBas")).place(0, 5040, 6075, 255).aligne(vbCenter).fond(kGrisClair)
        .couleur(kBleuFonce).texte(AdresseAuteur());
    d.timer(QStringLiteral("Timer1")).intervalle(250);
    d.timer(QStringLiteral("TimerFin")).intervalle(50000);
    return d;
}

void FEgg::Form_Load()
{
    definirCaption(QStringLiteral("Amical bonjour de ") + basVOTOOLSAppli::gAuteur.texte());
    Timer1->definirInterval(250);
    Timer1->definirEnabled(true);
    BFin->setVisible(false);
}

void FEgg::Form_KeyDown(int& KeyCode, int Shift)
{
    (void)Shift;
    Minuterie* t = Timer1.siCharge();
    switch (KeyCode) {
    case vbKeyF2:
        bCarteAuteur = !bCarteAuteur;
        break;
    case vbKeyF3:
        if (t)
            t->definirInterval(Moitie(t->Interval()));
        break;
    case vbKeyF4:
        // Past the timer's limit the speed stays as it is.
        if (t && t->Interval() * 2 <= kIntervalleMax)
            t->definirInterval(t->Interval() * 2);
        break;
    default:
        break;
    }
}

void FEgg::Timer1_Timer()
{
    MouvementCarte(false, 0);
}

void FEgg::PicCarteMontante_Click()
{
    MouvementCarte(true, Minute() == 0 ? kCodeAsTrefle : 0);
}

void FEgg::Label5_Click()
{
    MouvementCarte(false, bBascule ? kCodeAsCoeur : kCodeAsTrefle);
    bBascule = !bBascule;
}

void FEgg::BFin_Click()
{
    Unload();
}

void FEgg::TimerFin_Timer()
{
    if (Minuterie* t = TimerFin.siCharge()) {
        t->definirInterval(0);
        t->definirEnabled(false);
    }
    BFin_Click();
}

int FEgg::PositionCarte() const
{
    const QWidget* carte = PicCarteMontante.siCharge();
    return carte ? haut(carte) : 0;
}

std::int16_t FEgg::choisirCarte()
{
    switch (iEtat) {
    case 1: return kAsPique;
    case 2: return NomExecutable().toUpper() == kNomAuteurExecutable ? kCarteAuteur : kAsCoeur;
    case 3: return kAsTrefle;
    case 4: return kAsCarreau;
    default:
        // The fifth deal is any card, and the sequence starts again.
        iEtat = 0;
        return static_cast<std::int16_t>(engine::Aleatoire(1, 5));
    }
}

void FEgg::MouvementCarte(bool boolChange, std::int16_t intCoul)
{
    BoitePicture* carte = PicCarteMontante.siCharge();
    if (!carte)
        return;
    if (intCoul == kCodeAsCoeur)
        iEtat = 1;
    else if (intCoul == kCodeAsTrefle)
        iEtat = 2;
    if (boolChange)
        bMonte = !bMonte;

    const int position = haut(carte);
    if (position <= kHaut) {
        bMonte = false;
        delay(2);
        BFin->setVisible(true);
    } else if (position == kBas) {
        ++iEtat;
        bMonte = true;
        std::int16_t choix = choisirCarte();
        if (bCarteAuteur) {
            choix = kCarteAuteur;
            Label5->setText(basVOTOOLSAppli::gAuteur.texte());
            bCarteAuteur = false;
        } else {
            Label5->clear();
        }
        iCarte = choix;
        copierImage(carte, PicAs[iCarte]);
    }
    definirHaut(carte, bMonte ? position - kPas : position + kPas);
}

void FEgg::delay(double duree)
{
    const double debut = Timer();
    for (;;) {
        double ecoule = Timer() - debut;
        // The time of day starts again from 0 at midnight.
        if (ecoule < 0)
            ecoule += 86400.0;
        if (ecoule >= duree)
            return;
        QThread::msleep(static_cast<unsigned long>(std::clamp((duree - ecoule) * 1000.0, 1.0, 10.0)));
    }
}

FEgg& fEgg()
{
    // Never destroyed: the program ends through Fin(), which closes it with the others.
    static FEgg* const forme = new FEgg;
    return *forme;
}

} // namespace shell
