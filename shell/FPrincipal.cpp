/*
 * Runs the main menu. The load sets the caption, starts a one-second clock and shows the help
 * entry only when the help file exists; the buttons hand over to an exercise screen or open the
 * about box. bQuitter decides whether a close request takes the quit road: every activation sets
 * it, and ouvrirNiveau clears it before unloading the menu for a level. Quitting goes through
 * MNU_FicQuitter_Click, which shows the goodbye screen before unloading. Every third click on the
 * hidden zone calls ouvrirFEgg.
 */
#include "shell/FPrincipal.h"

#include "exercises/FExercice.h"
#include "exercises/engine/basVLSM.h"
#include "shell/FAuRevoir.h"
#include "shell/Images.h"
#include "shell/Ouvertures.h"
#include "shell/basVOPresentation.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"

#include <QFileInfo>

using namespace platform;
using namespace basVOPresentation;
using namespace basVOTOOLSAppli;

namespace shell {

namespace {
const QString kCaption = QStringLiteral("VLSM - Variable Length Sub Mask");
}

// The hooks default to the about box and the greeting opener. Tests may replace them, and an empty
// one makes its click do nothing.
FPrincipal::FPrincipal() : Form(QStringLiteral("FPrincipal")), ouvrirAPropos(OuvrirAPropos), ouvrirFEgg(OuvrirFEggSansAttendre)
{
    surTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
    surClic(QStringLiteral("BExoSimple"), [this] { BExoSimple_Click(); });
    surClic(QStringLiteral("BExoMoyen"), [this] { BExoMoyen_Click(); });
    surClic(QStringLiteral("BTresComplexe"), [this] { BTresComplexe_Click(); });
    surClic(QStringLiteral("BAbout"), [this] { BAbout_Click(); });
    surClic(QStringLiteral("BFin"), [this] { BFin_Click(); });
    surClic(QStringLiteral("Label2"), [this] { Label2_Click(); });
    surMenu(QStringLiteral("MNUAbout"), [this] { MNUAbout_Click(); });
    surMenu(QStringLiteral("MNU_FicQuitter"), [this] { MNU_FicQuitter_Click(); });
    surMenu(QStringLiteral("MNU_Help"), [this] { MNU_Help_Click(); });
}

QString FPrincipal::NomFichierAide()
{
    // For a gappli of "abc" the name is "abc.hlp", with no directory part.
    return basvoPrincipal::gappli + QStringLiteral(".hlp");
}

// ---- loading, clock, activation -------------------------------------------------------------

void FPrincipal::Form_Load()
{
    InitFormPrincipale(*this);
    definirCaption(kCaption);
    // The clock shows the time from the first instant, then ticks every second.
    Timer1_Timer();
    // Set after the direct call, which had already put 1000, so the first tick comes almost at
    // once and restores the one-second period.
    Timer1->definirInterval(1);
    Timer1->definirEnabled(true);
    AfficheTitre(*this, QString());
    // The window icon comes from the hidden ImaCoeur picture.
    definirIcone(ImaCoeur->image());
    // Decided at each loading only.
    MNU_Help->setVisible(QFileInfo(NomFichierAide()).isFile());
    PointeurNormal(*this);
}

void FPrincipal::Timer1_Timer()
{
    AfficheHeure(*this);
    // Reset to 1000 at every tick, which undoes the 1 ms start that Form_Load sets.
    if (Minuterie* t = Timer1.siCharge())
        t->definirInterval(1000);
}

void FPrincipal::Form_Activate()
{
    // Each activation re-arms the quit road, so a later close request leads to the goodbye screen.
    bQuitter = true;
}

// ---- levels ---------------------------------------------------------------------------------

void FPrincipal::ouvrirNiveau(bool facile, Form& ecran)
{
    // Cleared first so the Unload below does not send Form_QueryUnload down the quit road.
    bQuitter = false;
    // The level flag is set before the screen loads, so it is already in place during that load.
    engine::gbNiveauFacile = facile;
    // Order matters: the exercise screen loads while the menu still exists, the menu unloads, and
    // only then is the exercise shown.
    ecran.Load();
    Unload();
    ecran.Show();
}

void FPrincipal::BExoSimple_Click()
{
    // Simple and Complexe share the FMoyen screen; only the facile flag tells them apart.
    ouvrirNiveau(true, exercices::FMoyen());
}

void FPrincipal::BExoMoyen_Click()
{
    ouvrirNiveau(false, exercices::FMoyen());
}

void FPrincipal::BTresComplexe_Click()
{
    ouvrirNiveau(false, exercices::FTresComplexe());
}

// ---- about, help, hidden zone ---------------------------------------------------------------

void FPrincipal::BAbout_Click()
{
    MNUAbout_Click();
}

void FPrincipal::MNUAbout_Click()
{
    if (ouvrirAPropos)
        ouvrirAPropos();
}

void FPrincipal::MNU_Help_Click()
{
    AfficheAide(fenetre(), NomFichierAide());
}

void FPrincipal::Label2_Click()
{
    // Counts 1, 2, 3 and falls back to 0 at 3 before opening, so clicks 3, 6, 9 open the screen.
    iClicsLogo = iClicsLogo + 1;
    if (iClicsLogo == 3) {
        iClicsLogo = 0;
        if (ouvrirFEgg)
            ouvrirFEgg();
    }
}

// ---- the quit road --------------------------------------------------------------------------

void FPrincipal::BFin_Click()
{
    bQuitter = true;
    MNU_FicQuitter_Click();
}

void FPrincipal::MNU_FicQuitter_Click()
{
    // Loaded and shown before the menu unloads; its own timer then ends the program three seconds
    // later.
    FAuRevoir& auRevoir = EcranAuRevoir();
    auRevoir.Load();
    auRevoir.Show();
    // Raises this menu's own close request again, which finds the menu already unloading and
    // does nothing: one goodbye screen, one unload.
    Unload();
}

// Cancel is never set, so no close request is refused; the handler only adds the goodbye screen on
// the way out.
void FPrincipal::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)Cancel;
    // A close request of the user always quits: were the window never activated since a level
    // button, closing it would otherwise leave the program running with no window at all.
    if (bQuitter || UnloadMode == vbFormControlMenu)
        MNU_FicQuitter_Click();
}

// ---- design ---------------------------------------------------------------------------------

Design FPrincipal::design() const
{
    Design d;
    d.caption = kCaption;
    d.bordure(vbSizable);
    d.client(12285, 7710).fond(0xC0C0C0);
    d.police = Police::Sans(12).Gras();

    const Police petite = Police::Sans(9.75);
    d.label(QStringLiteral("L_Societe")).place(0, 0, 3135, 375).aligne(vbCenter).fond(0xC0C0C0);
    d.label(QStringLiteral("L_Heure")).place(240, 120, 1695, 375).aligne(vbCenter).police(petite).fond(0xC0C0C0);
    d.label(QStringLiteral("L_Titre")).place(3000, 0, 4095, 375).aligne(vbCenter).couleur(0x800000).fond(0xC0C0C0);
    d.label(QStringLiteral("L_Date")).place(7080, 120, 2550, 375).aligne(vbCenter).police(petite).fond(0xC0C0C0);

    const QString panneau = QStringLiteral("Panel3D3");
    d.picture(panneau).place(120, 720, 3015, 4455).fond(0xC0C0C0).police(Police::Sans(8.25).Gras());
    d.picture(QStringLiteral("Picture1")).dans(panneau).place(120, 120, 2775, 2895).bordure(vbBSNone)
        .apparence(vbFlat).fond(0xC0C0C0).image(kImageLogo).sansTab();
    // The hidden zone lies under the logo: only the margins left of and above it reach it.
    d.label(QStringLiteral("Label2")).dans(panneau).place(0, 0, 1095, 1815).transparent();
    d.bouton(QStringLiteral("BAbout")).dans(panneau).place(240, 3120, 2415, 495).texte(QStringLiteral("&A propos ..."));
    d.bouton(QStringLiteral("BFin")).dans(panneau).place(240, 3720, 2415, 495).texte(QStringLiteral("&Quitter"));

    const QString schema = QStringLiteral("PicTresComplexe");
    // The diagram is taken from the Très Complexe configuration, so the menu shows the same
    // picture as that level.
    d.picture(schema).place(3360, 720, 8655, 6255).image(exercices::configEcran(engine::Configuration::TresComplexe).imageSchema)
        .sansTab();
    d.label(QStringLiteral("Label1")).dans(schema).place(1920, 240, 4935, 375)
        .texte(QStringLiteral("Schéma utilisé pour le 'Très complexe'"));
    const Police routeur = Police::Sans(8.25).Gras();
    // Only elements 3 to 5 of LabR exist, placed over the diagram inside PicTresComplexe.
    d.label(QStringLiteral("LabR"), 5).dans(schema).place(3840, 840, 1095, 255).texte(QStringLiteral("AURILLAC"))
        .aligne(vbCenter).police(routeur).transparent();
    d.label(QStringLiteral("LabR"), 4).dans(schema).place(2760, 2880, 975, 255).texte(QStringLiteral("LAON"))
        .aligne(vbCenter).police(routeur).transparent();
    d.label(QStringLiteral("LabR"), 3).dans(schema).place(5400, 2760, 855, 255).texte(QStringLiteral("LYON"))
        .aligne(vbCenter).police(routeur).transparent();

    d.forme(QStringLiteral("Shape2")).place(120, 5280, 9135, 375).bord(0xFF).remplissage(0xFF);
    // Hidden: it only holds the picture that Form_Load makes the window icon.
    d.picture(QStringLiteral("ImaCoeur")).place(0, 5280, 495, 495).image(kImageCoeur).cache();

    const Police niveaux = Police::Sans(12);
    d.bouton(QStringLiteral("BExoSimple")).place(3360, 7080, 1935, 495).texte(QStringLiteral("&Simple")).police(niveaux)
        .infobulle(QStringLiteral("3 LAN - 2 WAN - 254  postes maxi"));
    d.bouton(QStringLiteral("BExoMoyen")).place(6720, 7080, 1935, 495).texte(QStringLiteral("&Complexe")).police(niveaux)
        .infobulle(QStringLiteral("3 LAN - 2 WAN - 65534  postes maxi"));
    d.bouton(QStringLiteral("BTresComplexe")).place(10080, 7080, 1935, 495).texte(QStringLiteral("&Très Complexe"))
        .police(niveaux).infobulle(QStringLiteral("6 LAN - 3 WAN - 65534  postes maxi"));

    // Interval 0 in the design; Form_Load starts the clock.
    d.timer(QStringLiteral("Timer1")).intervalle(0);

    d.menu(QStringLiteral("MNUFichier"), QStringLiteral("&Fichier"));
    d.menu(QStringLiteral("MNU_FicQuitter"), QStringLiteral("&Quitter"), QStringLiteral("MNUFichier"));
    d.menu(QStringLiteral("MNUHelp"), QStringLiteral("&?"));
    d.menu(QStringLiteral("MNUAbout"), QStringLiteral("&A Propos"), QStringLiteral("MNUHelp"));
    // Hidden in the design; Form_Load shows it only when the help file is present.
    d.menu(QStringLiteral("MNU_Help"), QStringLiteral("&Sommaire de l'aide"), QStringLiteral("MNUHelp")).cache();
    return d;
}

FPrincipal& EcranPrincipal()
{
    // Built inside a lambda so the two registrations below run once, right after the first
    // creation.
    static FPrincipal* ecran = [] {
        auto* f = new FPrincipal;
        // The exercise screens return to the menu and show the program's icon, both the shell's.
        exercices::DefinirEcranMenu(f);
        exercices::DefinirIconeApplication(kImageApplication);
        return f;
    }();
    return *ecran;
}

} // namespace shell
