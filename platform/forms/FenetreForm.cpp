#include "platform/forms/FenetreForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#ifdef TARVIK_AVEC_XCB
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

// The 3D colours of the classic desktop, for the frame that a window draws itself.
constexpr long vb3DHighlight = 0x80000014L;
constexpr long vb3DDKShadow = 0x80000015L;
constexpr long vb3DLight = 0x80000016L;

} // namespace

// ---- what the window manager is asked for ---------------------------------------------------

Qt::WindowFlags drapeauxFenetre(const Design& d)
{
    Qt::WindowFlags drapeaux = Qt::Window;
    if (!d.aBarreTitre())
        return drapeaux | Qt::FramelessWindowHint;
    drapeaux |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (d.controlBox) {
        drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (d.minButton)
            drapeaux |= Qt::WindowMinimizeButtonHint;
        if (d.maxButton)
            drapeaux |= Qt::WindowMaximizeButtonHint;
    }
    return drapeaux;
}

IndicesMotif indicesMotif(const Design& d)
{
    using I = IndicesMotif;
    IndicesMotif h;
    h.champs = I::kDecorations;
    if (!d.aBarreTitre())
        return h;
    // Both fields: a window manager that reads only the decorations would otherwise draw every
    // button, one that reads only the functions would leave the system menu.
    h.champs |= I::kFonctions;
    const bool redimensionnable = d.borderStyle == vbSizable;
    h.fonctions = I::kFonctionDeplacer | (redimensionnable ? I::kFonctionRedimensionner : 0);
    h.decorations = I::kDecorBord | I::kDecorTitre | (redimensionnable ? I::kDecorPoignees : 0);
    if (d.controlBox) {
        h.fonctions |= I::kFonctionFermer;
        h.decorations |= I::kDecorMenu;
        if (d.minButton) {
            h.fonctions |= I::kFonctionReduire;
            h.decorations |= I::kDecorReduire;
        }
        if (d.maxButton) {
            h.fonctions |= I::kFonctionAgrandir;
            h.decorations |= I::kDecorAgrandir;
        }
    }
    return h;
}

int epaisseurBordureFenetre(const Design& d)
{
    if (d.aBarreTitre())
        return 0;
    switch (d.borderStyle) {
    case vbFixedSingleForm: return 1;
    case vbFixedDialog: return 3;
    case vbSizable: return 4;
    default: return 0;
    }
}

// ---- key preview ----------------------------------------------------------------------------

// The form sees each key of its window before the control that has the focus. An event filter on
// the application sees the key at every step of its way up to the window; the form is handed the
// step where the key enters the window, which is where the toolkit sends it.
class FenetreForm::FiltreClavier : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        auto* fenetre = qobject_cast<FenetreForm*>(w->window());
        if (!fenetre || !fenetre->proprietaire_ || !fenetre->apercuClavier_ || w != fenetre->cibleClavier())
            return false;
        return fenetre->proprietaire_->apercuTouche(*static_cast<QKeyEvent*>(e));
    }
};

QWidget* FenetreForm::cibleClavier()
{
    QWidget* focus = focusWidget();
    return focus ? focus : this;
}

// ---- window ---------------------------------------------------------------------------------

FenetreForm::FenetreForm(ProprietaireFenetre* proprietaire, const Design& d)
    : QWidget(nullptr), proprietaire_(proprietaire), apercuClavier_(d.keyPreview),
      controleFermeture_(d.aBarreTitre() && d.controlBox), styleBordure_(d.borderStyle),
      bordure_(epaisseurBordureFenetre(d)), client_(new QWidget(this))
{
    static FiltreClavier* filtre = nullptr;
    if (!filtre) {
        filtre = new FiltreClavier;
        filtre->setParent(qApp);
        qApp->installEventFilter(filtre);
    }
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlags(drapeauxFenetre(d));
    demanderDecorations(d);
}

// Qt's xcb plugin sends only the functions for a title bar without buttons, and a window manager
// that goes by the decorations then draws all of them: the hints are written whole here. Qt
// reads them back before each showing and only adds what its own flags ask for.
void FenetreForm::demanderDecorations(const Design& d)
{
#ifdef TARVIK_AVEC_XCB
    if (!d.aBarreTitre() || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connexion = x11 ? x11->connection() : nullptr;
    if (!connexion)
        return;
    static const QByteArray nom("_MOTIF_WM_HINTS");
    xcb_intern_atom_reply_t* atome = xcb_intern_atom_reply(
        connexion, xcb_intern_atom(connexion, 0, static_cast<quint16>(nom.size()), nom.constData()), nullptr);
    if (!atome)
        return;
    const IndicesMotif h = indicesMotif(d);
    const quint32 valeurs[5] = {h.champs, h.fonctions, h.decorations, 0, 0};
    xcb_change_property(connexion, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(winId()), atome->atom,
                        atome->atom, 32, 5, valeurs);
    xcb_flush(connexion);
    std::free(atome);
#else
    (void)d;
#endif
}

QMenuBar* FenetreForm::barreMenus()
{
    if (!barre_) {
        barre_ = new QMenuBar(this);
        barre_->setNativeMenuBar(false);
        disposer();
    }
    return barre_;
}

int FenetreForm::hauteurBarre() const
{
    return barre_ ? barre_->sizeHint().height() : 0;
}

void FenetreForm::disposer()
{
    const int b = bordure_;
    const int hb = hauteurBarre();
    if (barre_)
        barre_->setGeometry(b, b, std::max(0, width() - 2 * b), hb);
    client_->setGeometry(b, b + hb, std::max(0, width() - 2 * b), std::max(0, height() - hb - 2 * b));
}

QSize FenetreForm::tailleExterieure(int largeurTwips, int hauteurTwips)
{
    const int hb = hauteurBarre();
    return QSize(TwipsEnPixels(largeurTwips) + 2 * bordure_, TwipsEnPixels(hauteurTwips) + hb + 2 * bordure_);
}

void FenetreForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    disposer();
}

// The border of a window without title bar, as the classic desktop draws it: a single dark line,
// or a raised frame (light outside at the top and left, dark at the bottom and right) filled
// with the button face.
void FenetreForm::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    if (bordure_ == 0)
        return;
    QPainter p(this);
    const QRect r = rect();
    if (styleBordure_ == vbFixedSingleForm) {
        p.setPen(couleurVB(vbWindowFrame));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    p.fillRect(r, couleurVB(vbButtonFace));
    auto anneau = [&p](const QRect& a, const QColor& hautGauche, const QColor& basDroite) {
        p.setPen(hautGauche);
        p.drawLine(a.left(), a.top(), a.right() - 1, a.top());
        p.drawLine(a.left(), a.top(), a.left(), a.bottom() - 1);
        p.setPen(basDroite);
        p.drawLine(a.left(), a.bottom(), a.right(), a.bottom());
        p.drawLine(a.right(), a.top(), a.right(), a.bottom());
    };
    anneau(r, couleurVB(vb3DLight), couleurVB(vb3DDKShadow));
    anneau(r.adjusted(1, 1, -1, -1), couleurVB(vb3DHighlight), couleurVB(vbButtonShadow));
}

void FenetreForm::closeEvent(QCloseEvent* e)
{
    if (!proprietaire_) {
        e->accept();
        return;
    }
    // Whatever sent it (the close box, a window manager's own close, Alt+F4), the form decides,
    // and destroys the window itself when it agrees.
    e->ignore();
    proprietaire_->fermetureDemandee();
}

bool FenetreForm::event(QEvent* e)
{
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate && proprietaire_)
        proprietaire_->fenetreActivee();
    return r;
}

void FenetreForm::keyPressEvent(QKeyEvent* e)
{
    if (!proprietaire_) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        if (controleFermeture_)
            proprietaire_->fermetureDemandee();
        return;
    }
    // Enter runs the button that has the focus, else the default button; Escape the cancel button.
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (entree || e->key() == Qt::Key_Escape) {
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && entree) {
            b->click();
            return;
        }
        for (auto* b : client_->findChildren<Bouton*>()) {
            if ((entree ? b->estParDefaut : b->estAnnulation) && b->isEnabled() && b->isVisible()) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

} // namespace platform
