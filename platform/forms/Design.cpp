/*
 * Stores a screen's design as a table that is built by chained calls. Each setter of Controle,
 * EntreeMenu and Design writes its arguments into fields and returns *this, so one row can be
 * configured in a single expression. Design::ajouter creates a row with its kind's defaults,
 * appends it to the controles deque and returns a reference to the stored row. aBarreTitre works
 * out from the border style, the caption and the control box whether the window gets a title bar.
 */
#include "platform/forms/Design.h"

namespace platform {

// An index of -1 means the container is a single control, not an element of a control array.
Controle& Controle::dans(const QString& nomConteneur, int indexConteneur)
{
    conteneur = nomConteneur;
    conteneurIndex = indexConteneur;
    return *this;
}

// Sets both position and size; a() changes only the position and taille() only the size, leaving
// the other pair as it was.
Controle& Controle::place(int l, int t, int w, int h)
{
    left = l;
    top = t;
    width = w;
    height = h;
    return *this;
}

Controle& Controle::a(int l, int t)
{
    left = l;
    top = t;
    return *this;
}

Controle& Controle::taille(int w, int h)
{
    width = w;
    height = h;
    return *this;
}

Controle& Controle::texte(const QString& c) { caption = c; return *this; }
Controle& Controle::police(const Police& p) { font = p; return *this; }
Controle& Controle::fond(long c) { backColor = c; return *this; }
Controle& Controle::couleur(long c) { foreColor = c; return *this; }
Controle& Controle::aligne(int a) { alignment = a; return *this; }
Controle& Controle::bordure(int b) { borderStyle = b; return *this; }
Controle& Controle::apparence(int a) { appearance = a; return *this; }
Controle& Controle::transparent() { backStyle = vbTransparent; return *this; }
Controle& Controle::cache() { visible = false; return *this; }
Controle& Controle::inactif() { enabled = false; return *this; }
Controle& Controle::infobulle(const QString& t) { toolTip = t; return *this; }
Controle& Controle::image(const QString& chemin) { picture = chemin; return *this; }
Controle& Controle::etire() { stretch = true; return *this; }
Controle& Controle::ajuste() { autoSize = true; return *this; }
Controle& Controle::ordreTab(int ordre) { tabIndex = ordre; return *this; }
Controle& Controle::sansTab() { tabStop = false; return *this; }
Controle& Controle::intervalle(int ms) { interval = ms; return *this; }
Controle& Controle::forme(int f) { shape = f; return *this; }

// The thickness defaults to 1, as declared in the header.
Controle& Controle::bord(long c, int epaisseur)
{
    borderColor = c;
    borderWidth = epaisseur;
    return *this;
}

// The style defaults to vbFSSolid, so a colour alone gives a solid fill.
Controle& Controle::remplissage(long c, int style)
{
    fillColor = c;
    fillStyle = style;
    return *this;
}

Controle& Controle::parDefaut() { defaut = true; return *this; }
Controle& Controle::touchAnnulation() { annulation = true; return *this; }
Controle& Controle::graphiqueStyle() { graphique = true; return *this; }

EntreeMenu& EntreeMenu::cache() { visible = false; return *this; }
EntreeMenu& EntreeMenu::inactif() { enabled = false; return *this; }

Design& Design::client(int largeurTwips, int hauteurTwips)
{
    clientWidth = largeurTwips;
    clientHeight = hauteurTwips;
    return *this;
}

Design& Design::fond(long couleur) { backColor = couleur; return *this; }
Design& Design::centre() { centreEcran = true; return *this; }
Design& Design::icone(const QString& chemin) { icon = chemin; return *this; }
Design& Design::previsualisationClavier() { keyPreview = true; return *this; }

Design& Design::bordure(int vbBordure, bool boiteControle, bool min, bool max)
{
    borderStyle = vbBordure;
    controlBox = boiteControle;
    minButton = min;
    maxButton = max;
    return *this;
}

// The switch sets only the values that differ from Controle's member initialisers. For example, a
// Shape ends with tabStop false, borderStyle vbBSNone and backStyle vbTransparent. A CommandButton
// keeps every member default.
Controle& Design::ajouter(Genre genre, const QString& nom, int index)
{
    Controle c;
    c.genre = genre;
    c.nom = nom;
    c.index = index;
    // The toolkit's design-time defaults of each kind.
    switch (genre) {
    case Genre::Label:
        c.tabStop = false;
        break;
    case Genre::PictureBox:
        c.borderStyle = vbFixedSingle;
        break;
    case Genre::Image:
    case Genre::Shape:
    case Genre::Frame:
    case Genre::Timer:
        c.tabStop = false;
        // Frame shares the no-tab-stop case with the other kinds and also gets a single border.
        if (genre == Genre::Frame)
            c.borderStyle = vbFixedSingle;
        if (genre == Genre::Shape)
            c.backStyle = vbTransparent;
        break;
    case Genre::CommandButton:
        break;
    }
    // push_back on a std::deque keeps references to earlier elements valid, so a Controle&
    // returned by an earlier call can still be chained after more rows are added.
    controles.push_back(c);
    return controles.back();
}

// Each helper below only selects the Genre passed to ajouter.
Controle& Design::label(const QString& nom, int index) { return ajouter(Genre::Label, nom, index); }
Controle& Design::bouton(const QString& nom, int index) { return ajouter(Genre::CommandButton, nom, index); }
Controle& Design::picture(const QString& nom, int index) { return ajouter(Genre::PictureBox, nom, index); }
Controle& Design::image(const QString& nom, int index) { return ajouter(Genre::Image, nom, index); }
Controle& Design::cadre(const QString& nom, int index) { return ajouter(Genre::Frame, nom, index); }
Controle& Design::forme(const QString& nom, int index) { return ajouter(Genre::Shape, nom, index); }
Controle& Design::timer(const QString& nom, int index) { return ajouter(Genre::Timer, nom, index); }

EntreeMenu& Design::menu(const QString& nom, const QString& libelle, const QString& parent)
{
    // Entries stay in call order, and an empty parent makes the entry a top-level menu.
    menus.push_back(EntreeMenu{nom, libelle, parent});
    return menus.back();
}

bool Design::aBarreTitre() const
{
    // With no border there is never a bar. For example, vbFixedDialog with an empty caption and
    // controlBox false gives false; the same design with a caption gives true.
    if (borderStyle == vbBSNoneForm)
        return false;
    // Title-bar buttons need the control box, so only it or a caption keeps the bar.
    return !caption.isEmpty() || controlBox;
}

} // namespace platform
