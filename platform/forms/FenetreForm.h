#pragma once
// The top-level window of a loaded form, and what the window manager is asked to draw around it.
//
// A window has a title bar when its design has a border and a caption or a control box. The
// title bar's buttons follow the design: with no control box there is no system menu and no
// close, minimize or maximize button, and the window manager is told so in the decorations that
// it reads as well as in the functions it allows (the Motif hints of X11 window managers). A
// window with a border style but no title bar gets no frame from the window manager: it draws
// the border its style names itself, around the client area of the design.

#include "platform/forms/Design.h"

#include <QMenuBar>
#include <QWidget>

class QKeyEvent;

namespace platform {

// What a window asks of the form that owns it; the form implements it, and nothing else of the
// form is within the window's reach.
class ProprietaireFenetre {
public:
    // A close request (the close box, Alt+F4, the window manager's own close): the form decides,
    // and destroys the window itself when it agrees.
    virtual void fermetureDemandee() = 0;
    // The window has become the active one.
    virtual void fenetreActivee() = 0;
    // With key preview: a key on its way into the window, before the control with the focus.
    // True when the form keeps it from the control.
    virtual bool apercuTouche(const QKeyEvent& e) = 0;

protected:
    ~ProprietaireFenetre() = default;
};

// _MOTIF_WM_HINTS as X11 window managers read it: which of the fields are given, the functions
// that the window manager offers (move, resize, close, ...) and the decorations it draws.
struct IndicesMotif {
    static constexpr quint32 kFonctions = 1, kDecorations = 2;
    static constexpr quint32 kFonctionRedimensionner = 2, kFonctionDeplacer = 4, kFonctionReduire = 8,
                             kFonctionAgrandir = 16, kFonctionFermer = 32;
    static constexpr quint32 kDecorBord = 2, kDecorPoignees = 4, kDecorTitre = 8, kDecorMenu = 16,
                             kDecorReduire = 32, kDecorAgrandir = 64;
    quint32 champs = 0;
    quint32 fonctions = 0;
    quint32 decorations = 0;
    bool operator==(const IndicesMotif& autre) const
    {
        return champs == autre.champs && fonctions == autre.fonctions && decorations == autre.decorations;
    }
};

// The Qt window flags of a design's window.
Qt::WindowFlags drapeauxFenetre(const Design& d);
// The hints for a window with a title bar (a window without one keeps Qt's: no decoration).
IndicesMotif indicesMotif(const Design& d);
// Thickness in pixels of the border that the window draws itself: 0 with a title bar (the
// window manager's frame) or without a border; 1 for a fixed single line, 3 for a fixed dialog
// frame, 4 for a sizable one.
int epaisseurBordureFenetre(const Design& d);

// An optional menu bar over the client area in which the controls are placed, inside the border
// that the window draws. Resizing it moves nothing.
class FenetreForm : public QWidget {
    Q_OBJECT
public:
    FenetreForm(ProprietaireFenetre* proprietaire, const Design& d);
    QWidget* client() const { return client_; }
    QMenuBar* barreMenus();
    // The form has let go of this window: it closes without asking anything.
    void detacher() { proprietaire_ = nullptr; }
    // Lays out the menu bar and the client area inside the border.
    void disposer();
    // Outer size for a client area of this size (twips) under the menu bar.
    QSize tailleExterieure(int largeurTwips, int hauteurTwips);
    int epaisseurBordure() const { return bordure_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Key preview: sees every key of the program on its way, and hands the owner of a window with
    // key preview those that enter it.
    class FiltreClavier;
    // Asks the window manager for the decorations of the design (X11 only).
    void demanderDecorations(const Design& d);
    // Height of the menu bar, 0 without one.
    int hauteurBarre() const;
    // Where the toolkit sends a key typed in the window: the control with the focus, or the
    // window itself when nothing has it.
    QWidget* cibleClavier();

    ProprietaireFenetre* proprietaire_;
    bool apercuClavier_;
    bool controleFermeture_;
    int styleBordure_;
    int bordure_;
    QWidget* client_;
    QMenuBar* barre_ = nullptr;
};

} // namespace platform
