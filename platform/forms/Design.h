#pragma once
// A screen's design as data: the window's own properties and a table of controls, one row per
// control (or per element of a control array), places and sizes in twips. One builder (Form)
// turns a design into a window at every load.
//
//     Design d;
//     d.caption = QStringLiteral("VLSM exo-moyen");
//     d.client(11850, 9915).fond(0xC0C0C0).centre().icone(QStringLiteral(":/shell/icone.svg"));
//     d.cadre(QStringLiteral("Frame1")).place(240, 120, 8895, 3615)
//         .texte(QStringLiteral("Votre plan ...")).police(Police::Sans(12));
//     for (int i = 0; i < 5; ++i)
//         d.label(QStringLiteral("LRep"), i).dans(QStringLiteral("Frame1")).place(1200, 1080 + 480 * i, 3015, 375)
//             .police(Police::Mono(12)).aligne(vbCenter).bordure(vbFixedSingle).apparence(vbFlat)
//             .fond(vbWindowBackground).couleur(vbWindowText).infobulle(QStringLiteral("Cliquez ..."));
//     d.bouton(QStringLiteral("BGenerer")).place(9240, 600, 2535, 495)
//         .texte(QStringLiteral("&Générer un exercice")).ordreTab(1);
//     d.timer(QStringLiteral("Timer1")).intervalle(1000);
//     d.menu(QStringLiteral("MNUFichier"), QStringLiteral("&Fichier"));
//     d.menu(QStringLiteral("MNU_FicQuitter"), QStringLiteral("&Quitter"), QStringLiteral("MNUFichier"));
//
// Rows left out of a property keep the toolkit's design-time default for their kind (labels and
// buttons on the button face colour, picture boxes with a sunken border, ...). A control without a
// font takes its container's, and the window's font (`Design::police`) reaches every control
// placed directly on it. Within one container, later rows lie over earlier ones, and labels,
// images and shapes always lie under buttons, picture boxes and frames.

#include "platform/forms/Controles.h"

#include <deque>
#include <optional>

namespace platform {

enum class Genre { Label, CommandButton, PictureBox, Image, Frame, Shape, Timer };

// Border of the window.
constexpr int vbBSNoneForm = 0;   // no border and no title bar
constexpr int vbFixedSingleForm = 1;
constexpr int vbSizable = 2;
constexpr int vbFixedDialog = 3;

// One row of the table.
struct Controle {
    Genre genre = Genre::Label;
    QString nom;
    int index = -1;               // element of a control array, from 0; -1 for a single control
    QString conteneur;            // empty: the window's client area
    int conteneurIndex = -1;
    int left = 0, top = 0, width = 0, height = 0;   // twips
    QString caption;
    std::optional<Police> font;   // none: the container's font
    long backColor = vbButtonFace;
    long foreColor = vbButtonText;
    int alignment = vbLeftJustify;
    int borderStyle = vbBSNone;
    int appearance = vb3D;
    int backStyle = vbOpaque;
    bool visible = true;
    bool enabled = true;
    QString toolTip;
    QString picture;              // a resource path (":/...")
    bool stretch = false;
    bool autoSize = false;
    int tabIndex = -1;            // focus order among the controls that take the focus
    bool tabStop = true;
    int interval = 0;             // timers, in ms
    int shape = vbShapeRectangle;
    long borderColor = 0x0;
    int borderWidth = 1;
    int fillStyle = vbFSTransparent;
    long fillColor = 0x0;
    bool defaut = false;          // button run by Enter
    bool annulation = false;      // button run by Escape
    bool graphique = false;       // button that shows its picture

    Controle& dans(const QString& nomConteneur, int indexConteneur = -1);
    Controle& place(int l, int t, int w, int h);
    Controle& a(int l, int t);
    Controle& taille(int w, int h);
    Controle& texte(const QString& c);
    Controle& police(const Police& p);
    Controle& fond(long couleur);
    Controle& couleur(long couleurTexte);
    Controle& aligne(int vbAlignement);
    Controle& bordure(int vbBordure);
    Controle& apparence(int vbApparence);
    Controle& transparent();
    Controle& cache();
    Controle& inactif();
    Controle& infobulle(const QString& t);
    Controle& image(const QString& chemin);
    Controle& etire();
    Controle& ajuste();
    Controle& ordreTab(int ordre);
    Controle& sansTab();
    Controle& intervalle(int ms);
    Controle& forme(int vbForme);
    Controle& bord(long couleur, int epaisseur = 1);
    Controle& remplissage(long couleur, int style = vbFSSolid);
    Controle& parDefaut();
    Controle& touchAnnulation();
    Controle& graphiqueStyle();
};

// One entry of the menu bar: a menu (no parent) or an item of a menu. A caption "-" is a separator.
struct EntreeMenu {
    QString nom;
    QString caption;
    QString parent;
    bool visible = true;
    bool enabled = true;

    EntreeMenu& cache();
    EntreeMenu& inactif();
};

struct Design {
    QString caption;
    int clientWidth = 4800, clientHeight = 3600;   // twips
    long backColor = vbButtonFace;
    long foreColor = vbButtonText;
    Police police;                 // the window's font, reaching the controls placed on it
    int borderStyle = vbSizable;
    bool controlBox = true;
    bool minButton = true;
    bool maxButton = true;
    QString icon;                  // resource path of the window icon; empty: none
    bool centreEcran = false;      // centred on the screen when built
    bool keyPreview = false;       // the form sees every key first (Form_KeyDown, Form_KeyPress)
    std::deque<Controle> controles;
    std::deque<EntreeMenu> menus;

    Design& client(int largeurTwips, int hauteurTwips);
    Design& fond(long couleur);
    Design& centre();
    Design& icone(const QString& chemin);
    Design& bordure(int vbBordure, bool boiteControle = true, bool min = true, bool max = true);
    Design& previsualisationClavier();

    // A new row of each kind, with that kind's defaults.
    Controle& label(const QString& nom, int index = -1);
    Controle& bouton(const QString& nom, int index = -1);
    Controle& picture(const QString& nom, int index = -1);
    Controle& image(const QString& nom, int index = -1);
    Controle& cadre(const QString& nom, int index = -1);
    Controle& forme(const QString& nom, int index = -1);
    Controle& timer(const QString& nom, int index = -1);
    Controle& ajouter(Genre genre, const QString& nom, int index = -1);
    EntreeMenu& menu(const QString& nom, const QString& libelle, const QString& parent = QString());

    // True when the window shows a title bar: a border, and a caption or the control box.
    bool aBarreTitre() const;
};

} // namespace platform
