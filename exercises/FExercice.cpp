/*
 * Runs one exercise screen: it keeps the exercise in ex, fills the table from the engine and
 * reacts to buttons and cells. The steps go [Générer] (GenereExercice, then RemplirEcran), [Je
 * commence] (unlocks the cells), cell clicks (InputBox into ex.sReponse), [J'ai terminé] (locks
 * them) and [Correction] (CorrigeExercice, coloured cells, count and face). Each step enables the
 * next button. Most handlers first check estCharge, because the controls exist only while the form
 * is loaded. The menu screen and the icon are shared through file globals set by DefinirEcranMenu
 * and DefinirIconeApplication.
 */
#include "exercises/FExercice.h"

#include "exercises/engine/Correction.h"
#include "exercises/engine/Disposition.h"
#include "platform/system/Dialogues.h"

namespace exercices {

namespace {

// Null until DefinirEcranMenu is called; retournerAuMenu then only unloads this screen.
platform::Form* gEcranMenu = nullptr;
QString gIconeApplication;

const QString kCRLF = QStringLiteral("\r\n");

QString texte(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Both screens share one click wiring. The LRep and LabPoste handlers receive the index of the
// clicked array member.
FExercice::FExercice(engine::Configuration configuration)
    : Form(configEcran(configuration).nomEcran), ex(configuration), cfg_(configEcran(configuration))
{
    surClic(QStringLiteral("BGenerer"), [this] { BGenerer_Click(); });
    surClic(QStringLiteral("BCommencer"), [this] { BCommencer_Click(); });
    surClic(QStringLiteral("LRep"), [this](int Index) { LRep_Click(Index); });
    // A node count on the diagram opens the same entry as its row's cell, since the LabPoste
    // indexes follow the row order.
    surClic(QStringLiteral("LabPoste"), [this](int Index) { LabPoste_Click(Index); });
    surClic(QStringLiteral("BFin"), [this] { BFin_Click(); });
    surClic(QStringLiteral("BCorrection"), [this] { BCorrection_Click(); });
    surClic(QStringLiteral("BInfo"), [this] { BInfo_Click(); });
    surClic(QStringLiteral("BRetour"), [this] { BRetour_Click(); });
}

// Works on a copy, so the shared static configuration never holds an icon. The icon is read when
// the design is built, not when the screen is constructed.
platform::Design FExercice::design() const
{
    ConfigEcran cfg = cfg_;
    cfg.icone = gIconeApplication;
    return DesignExercice(cfg);
}

// ---- operations on the table ----------------------------------------------------------------

void FExercice::montrerSolution(bool visible)
{
    if (!estCharge())
        return;
    // LabSolution exists only on FMoyen, hence siCharge below.
    for (int i = 0; i < cfg_.nbLignes(); ++i)
        LSol[i]->setVisible(visible);
    if (auto* entete = LabSolution.siCharge())
        entete->setVisible(visible);
}

void FExercice::AfficheSolution()
{
    montrerSolution(true);
}

void FExercice::MasqueSolution()
{
    montrerSolution(false);
}

void FExercice::BloqueTableau(bool boolBloque)
{
    if (!estCharge())
        return;
    for (int i = 0; i < cfg_.nbLignes(); ++i)
        LRep[i]->setEnabled(!boolBloque);
}

void FExercice::RemplirEcran()
{
    if (!estCharge())
        return;
    // PlaceExercice is expected to give one line per table row. On a count mismatch nothing is
    // written, and the previous texts stay.
    const std::vector<engine::LigneEcran> lignes = engine::PlaceExercice(ex);
    if (lignes.size() != static_cast<std::size_t>(cfg_.nbLignes()))
        return;
    const int nbLAN = cfg_.nbLAN();
    // Node counts, then the names' tooltips, then the solution cells; the link rows last.
    for (int i = 0; i < nbLAN; ++i)
        LabPoste[i]->setText(texte(lignes[i].sNbPostes));
    for (int i = 0; i < nbLAN; ++i)
        LabLAN[i]->setToolTip(texte(lignes[i].sInfoBulle));
    for (int i = 0; i < nbLAN; ++i)
        LSol[i]->setText(texte(lignes[i].sSolution));
    // Link rows get a tooltip only when the engine flags one, and they keep their node count of 2
    // from the design.
    for (int i = nbLAN; i < cfg_.nbLignes(); ++i) {
        if (lignes[i].bInfoBulle)
            LabLAN[i]->setToolTip(texte(lignes[i].sInfoBulle));
    }
    for (int i = nbLAN; i < cfg_.nbLignes(); ++i)
        LSol[i]->setText(texte(lignes[i].sSolution));
}

// ---- events ---------------------------------------------------------------------------------

void FExercice::Form_Load()
{
    // FMoyen serves both levels, so its caption names the level held in gbNiveauFacile;
    // FTresComplexe keeps its design caption.
    if (cfg_.estMoyen())
        definirCaption(engine::gbNiveauFacile ? QStringLiteral("Exo - niveau facile")
                                              : QStringLiteral("Exo - niveau complexe"));
    // The cells are empty again: so are the answers kept from a visit before.
    engine::EffaceReponses(ex);
    // Cells stay locked and solutions hidden until [Je commence].
    BloqueTableau(true);
    MasqueSolution();
}

void FExercice::BGenerer_Click()
{
    if (!estCharge())
        return;
    Lcommentaire->setText(QStringLiteral("Le nombre de noeuds est indiqué en ROUGE sur le schéma. ") + kCRLF +
                          QStringLiteral("Quand vous êtes prêt, cliquez sur [Je commence]"));
    // Back to the neutral face, blank white cells and red node counts, which are the marks of
    // unanswered rows.
    platform::copierImage(ImaVisage, ImaNeutre);
    MasqueSolution();
    for (int i = 0; i < cfg_.nbLignes(); ++i) {
        platform::Etiquette* rep = LRep[i];
        rep->setText(QString());
        platform::definirCouleurFond(rep, kBlanc);
        platform::definirCouleurTexte(LabPoste[i], kRouge);
    }
    // [Correction] stays off until [J'ai terminé].
    BCorrection->setEnabled(false);

    const bool bPlan = engine::GenereExercice(ex);
    const QString reseau = texte(ex.sReseauGlobal);
    // On FMoyen the "pour :" label already frames the network. On FTresComplexe the diagram label
    // carries its own prefix, and the frame title repeats the network.
    if (cfg_.estMoyen()) {
        LabResGlobal->setText(reseau);
    } else {
        LabResGlobal->setText(QStringLiteral("Adresse réseau : ") + reseau);
        platform::definirCaption(Frame1,
                                 QStringLiteral("Votre plan d'adressage pour : ") + reseau + QStringLiteral(" "));
    }
    RemplirEcran();

    LNbErreurCommentaire->setVisible(false);
    LNberreur->setVisible(false);
    if (bPlan) {
        BCommencer->setEnabled(true);
    } else {
        // An exercise without its answer key cannot be answered: back to the opening state,
        // and the student is told.
        Lcommentaire->setText(QString());
        BCommencer->setEnabled(false);
        BFin->setEnabled(false);
        BloqueTableau(true);
    }
    // Redraws before the modal message, so the reset screen shows behind it.
    Refresh();
    if (!bPlan)
        platform::MsgBox(QStringLiteral("Le plan d'adressage de cet exercice n'a pas pu être calculé.") + kCRLF +
                             QStringLiteral("Cliquez sur [Générer] pour un autre exercice."),
                         platform::vbOKOnly + platform::vbCritical);
}

void FExercice::BCommencer_Click()
{
    if (!estCharge())
        return;
    BloqueTableau(false);
    Lcommentaire->setText(QStringLiteral("Cliquez sur chaque case blanche (ou sur le nombre de noeuds) pour indiquer "
                                         "votre réponse. ") +
                          kCRLF + QStringLiteral("Quand vous aurez fini, cliquez sur [J'ai terminé]"));
    BCommencer->setEnabled(false);
    BFin->setEnabled(true);
}

void FExercice::LRep_Click(int Index)
{
    // Guards against an index outside the table, since ex.sReponse is indexed with it directly.
    if (!estCharge() || Index < 0 || Index >= cfg_.nbLignes())
        return;
    // Answers are taken only while BFin is enabled, that is between [Je commence] and [J'ai
    // terminé].
    if (!BFin->isEnabled())
        return;
    const QString sAncien = texte(ex.sReponse[static_cast<std::size_t>(Index)]);
    // Yellow marks the cell being edited while the box is open; the box starts on the stored
    // answer.
    platform::definirCouleurFond(LRep[Index], kJaune);

    QString titre = QStringLiteral("Saisie de l'adresse réseau pour ") + LabLAN1[Index]->text();
    // A LAN row's title reads, for example, "Saisie de l'adresse réseau pour LAN-A (30 adresses)."
    // with 30 read from the diagram; a link row always says 2.
    if (Index < cfg_.nbLAN())
        titre += QStringLiteral(" (") + LabPoste[Index]->text() + QStringLiteral(" adresses).");
    else
        titre += QStringLiteral(" (2 adresses).");
    const QString sReponse = platform::InputBox(QStringLiteral("Tapez votre réponse sans espace : "), titre, sAncien);
    // The screen may have gone while the box was open (the program's end).
    if (!estCharge())
        return;

    platform::Etiquette* rep = LRep[Index];
    platform::Etiquette* poste = LabPoste[Index];
    platform::definirCouleurFond(rep, kBlanc);
    // A non-empty entry replaces the stored answer and turns cell and node count blue. An empty
    // one keeps the previous answer, and the count turns red only if the row had no answer, so a
    // row once answered stays blue.
    if (!sReponse.isEmpty()) {
        ex.sReponse[static_cast<std::size_t>(Index)] = sReponse.toStdString();
        platform::definirCouleurTexte(rep, kBleuFonce);
        rep->setText(sReponse);
        platform::definirCouleurTexte(poste, kBleuFonce);
    } else if (sAncien.isEmpty()) {
        platform::definirCouleurTexte(poste, kRouge);
    }
}

void FExercice::LabPoste_Click(int Index)
{
    LRep_Click(Index);
}

void FExercice::BFin_Click()
{
    if (!estCharge())
        return;
    // Locks the answers and hands over to [Correction].
    BFin->setEnabled(false);
    BCorrection->setEnabled(true);
    Lcommentaire->setText(QStringLiteral("Pour voir la correction, cliquez sur [Correction]"));
    BloqueTableau(true);
}

void FExercice::BCorrection_Click()
{
    if (!estCharge())
        return;
    AfficheSolution();
    const engine::Correction correction = engine::CorrigeExercice(ex, cfg_.seuilsVisage);
    // bJuste has one entry per row. Only wrong rows change colour, while right ones keep the white
    // set at generation.
    for (int i = 0; i < cfg_.nbLignes(); ++i) {
        if (!correction.bJuste[static_cast<std::size_t>(i)])
            platform::definirCouleurFond(LRep[i], cfg_.couleurErreur);
    }
    platform::Etiquette* nombre = LNberreur;
    platform::Etiquette* mot = LNbErreurCommentaire;
    nombre->setText(QString::number(correction.iNbErreur));
    // "erreurs" only above 1, so 0 and 1 both read "erreur".
    mot->setText(correction.iNbErreur > 1 ? QStringLiteral("erreurs") : QStringLiteral("erreur"));
    nombre->setVisible(true);
    mot->setVisible(true);

    // Any face other than Sourire and Neutre shows ImaPerdu.
    platform::ImageVB* visage = correction.visage == engine::Visage::Sourire  ? ImaGagne1.get()
                                : correction.visage == engine::Visage::Neutre ? ImaNeutre.get()
                                                                              : ImaPerdu.get();
    platform::copierImage(ImaVisage, visage);
}

void FExercice::BInfo_Click()
{
    const QString regles =
        QStringLiteral("Vous devez faire le plan d'adressage selon les contraintes suivantes : ") + kCRLF +
        QStringLiteral("1) les adresses doivent être contiguës.") + kCRLF +
        QStringLiteral("2) il faut commencer par les sous-réseaux nécessitant le plus d'adresses") + kCRLF +
        QStringLiteral("3) en cas d'égalité du nombre d'adresses, commencez en respectant l'ordre alphabétique ") +
        kCRLF + kCRLF +
        QStringLiteral("Les saisies se feront en cliquant sur les zones blanches ou sur les nombres de noeuds "
                       "indiqués dans le schéma");
    platform::MsgBox(regles, platform::vbOKOnly + platform::vbInformation, QStringLiteral("Contraintes à respecter.."));
}

void FExercice::BRetour_Click()
{
    retournerAuMenu();
}

// Cancel is left untouched, so the close goes ahead once the return to the menu is done.
void FExercice::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    (void)Cancel;
    (void)UnloadMode;
    retournerAuMenu();
}

void FExercice::retournerAuMenu()
{
    // The unload below raises this screen's close request again: that one must not start a
    // second return.
    if (retourEnCours_)
        return;
    retourEnCours_ = true;
    // The menu is loaded before this screen unloads and shown only after, so one screen stays
    // loaded throughout. With no menu registered, the screen just unloads.
    platform::Form* menu = gEcranMenu;
    if (menu)
        menu->Load();
    Unload();
    if (menu)
        menu->Show();
    // Cleared so that the next visit can return again.
    retourEnCours_ = false;
}

// ---- the screens and the menu ---------------------------------------------------------------

FExercice& FMoyen()
{
    // Created on the first call and never deleted. Every call returns the same screen, so ex lives
    // across visits, and Form_Load clears its answers.
    static FExercice* ecran = new FExercice(engine::Configuration::Moyen);
    return *ecran;
}

FExercice& FTresComplexe()
{
    static FExercice* ecran = new FExercice(engine::Configuration::TresComplexe);
    return *ecran;
}

void DefinirEcranMenu(platform::Form* menu)
{
    gEcranMenu = menu;
}

platform::Form* EcranMenu()
{
    return gEcranMenu;
}

// Read by design() each time a screen's design is built.
void DefinirIconeApplication(const QString& chemin)
{
    gIconeApplication = chemin;
}

QString IconeApplication()
{
    return gIconeApplication;
}

} // namespace exercices
