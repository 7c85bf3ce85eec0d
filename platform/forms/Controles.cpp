/*
 * Implements the widgets that stand in for a design's controls and the free functions that read
 * and set their properties. Place and size are kept in twips as dynamic properties on each widget
 * and turned into pixels whenever one changes, shifted by a picture box's border. A read falls
 * back to the widget's pixel geometry when the property was never set. Colours are kept as numbers
 * in properties as well and pushed into the palette. Labels, picture boxes and images that size
 * themselves write the new size back into the same properties, so later reads and moves agree with
 * what is shown.
 */
#include "platform/forms/Controles.h"

#include <QAction>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QSvgRenderer>
#include <QWidget>
#include <QtDebug>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Keys of the dynamic properties under which each widget keeps its left, top, width and height in
// twips and its two colour numbers.
const char* const kGauche = "vbLeft";
const char* const kHaut = "vbTop";
const char* const kLargeur = "vbWidth";
const char* const kHauteur = "vbHeight";
const char* const kFond = "vbBackColor";
const char* const kTexte = "vbForeColor";

// Pixels between a container's outer corner and the origin of its children.
int decalageConteneur(const QWidget* conteneur)
{
    // Only a picture box shifts its children by its border; a frame draws its line but its
    // children keep their origin at its corner.
    if (auto* p = qobject_cast<const BoitePicture*>(conteneur))
        return p->epaisseurBordure();
    return 0;
}

// The stored twips when the property was ever set, otherwise the widget's current pixels
// converted, so a widget never placed through deplacer still answers.
int lireTwips(const QWidget* w, const char* cle, int pixels)
{
    const QVariant v = w->property(cle);
    return v.isValid() ? v.toInt() : PixelsEnTwips(pixels);
}

// Places the widget from the twips it keeps.
void appliquerPlace(QWidget* w)
{
    // The parent's border is added after conversion: inside a sunken picture box (2 pixels), a
    // child at 0 twips lands at pixel (2, 2).
    const int d = decalageConteneur(w->parentWidget());
    w->setGeometry(TwipsEnPixels(gauche(w)) + d, TwipsEnPixels(haut(w)) + d, TwipsEnPixels(largeur(w)),
                   TwipsEnPixels(hauteur(w)));
}

// A control that sized itself keeps the new size, in twips, as its own.
void noterTaillePixels(QWidget* w, int l, int h)
{
    // Both properties are written before the resize, so width and height reads give the new size
    // although the place is not applied again.
    w->setProperty(kLargeur, PixelsEnTwips(l));
    w->setProperty(kHauteur, PixelsEnTwips(h));
    w->resize(l, h);
}

void dessinerBordure(QPainter& p, const QRect& r, int bordure, int apparence, const QPalette& pal)
{
    if (bordure == vbBSNone)
        return;
    // A one-pixel pen covers one pixel past the rectangle's width, so the rectangle is shrunk by
    // one to keep the line inside the widget.
    if (apparence == vbFlat) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        return;
    }
    // Sunken edge, two pixels: dark outside on top/left, light at the bottom/right.
    const QColor ombre = pal.color(QPalette::Dark);
    const QColor noir = pal.color(QPalette::Shadow);
    const QColor clair = pal.color(QPalette::Light);
    const QColor mi = pal.color(QPalette::Midlight);
    const int x0 = r.left(), y0 = r.top(), x1 = r.right(), y1 = r.bottom();
    p.setPen(ombre);
    // The dark lines stop short of the far corners, which the light lines below then own.
    p.drawLine(x0, y0, x1 - 1, y0);
    p.drawLine(x0, y0, x0, y1 - 1);
    p.setPen(noir);
    p.drawLine(x0 + 1, y0 + 1, x1 - 2, y0 + 1);
    p.drawLine(x0 + 1, y0 + 1, x0 + 1, y1 - 2);
    p.setPen(clair);
    p.drawLine(x0, y1, x1, y1);
    p.drawLine(x1, y0, x1, y1);
    p.setPen(mi);
    p.drawLine(x0 + 1, y1 - 1, x1 - 1, y1 - 1);
    p.drawLine(x1 - 1, y0 + 1, x1 - 1, y1 - 1);
}

// Texts come with CR LF line breaks; the painter knows only LF.
QString lignes(const QString& texte)
{
    QString t = texte;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // After CR LF pairs, a lone CR is also turned into LF.
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// Must match what dessinerBordure draws: 0 pixels with no border, 1 when flat, 2 when sunken.
int epaisseur(int bordure, int apparence)
{
    if (bordure == vbBSNone)
        return 0;
    return apparence == vbFlat ? 1 : 2;
}
} // namespace

// ---- click ----------------------------------------------------------------------------------

DetecteurClic::DetecteurClic(QWidget* controle) : QObject(controle)
{
    // The filter is the control's child, so it is deleted with the control.
    controle->installEventFilter(this);
}

bool DetecteurClic::eventFilter(QObject* o, QEvent* e)
{
    // Every path returns false, so the control still receives each event it filters.
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
        return false;
    auto* w = static_cast<QWidget*>(o);
    auto* souris = static_cast<QMouseEvent*>(e);
    // A disabled control takes no click (the filter sees its events all the same).
    if (souris->button() != Qt::LeftButton || !w->isEnabled())
        return false;
    // A click needs a left press and a later left release on the enabled control, ending inside
    // its rectangle; pressing and then dragging out emits nothing.
    if (e->type() == QEvent::MouseButtonPress) {
        appuye_ = true;
    } else if (appuye_) {
        appuye_ = false;
        if (w->rect().contains(souris->position().toPoint()))
            emit clic();
    }
    return false;
}

// ---- label ----------------------------------------------------------------------------------

namespace {
double luminance(const QColor& c)
{
    // Relative luminance as sRGB defines it: each channel made linear, then weighted.
    auto lineaire = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lineaire(c.redF()) + 0.7152 * lineaire(c.greenF()) + 0.0722 * lineaire(c.blueF());
}
} // namespace

double contraste(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // A ratio from 1 to 21: black against white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor couleurTexteInactif(const QColor& fond)
{
    // The classic grey reads on white and yellow; on red it would all but vanish.
    constexpr int kGrisClassique = 128;
    constexpr double kContrasteMin = 3.0;
    // Greys are tried outward from 128 (128, then 127 and 129, and so on) and the first with a
    // contrast of at least 3 wins. On white, 128 has a luminance of about 0.216, so 1.05 / 0.266 ≈
    // 3.95 keeps it. Black is the answer when no grey from 0 to 255 reaches 3.
    for (int ecart = 0; ecart <= 128; ++ecart) {
        for (int gris : {kGrisClassique - ecart, kGrisClassique + ecart}) {
            if (gris >= 0 && gris <= 255 && contraste(QColor(gris, gris, gris), fond) >= kContrasteMin)
                return QColor(gris, gris, gris);
        }
    }
    return QColor(Qt::black);
}

Etiquette::Etiquette(QWidget* parent) : QLabel(parent)
{
    // An answer typed by the student is shown as typed: never read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
}

void Etiquette::definirAlignement(int vbAlignement)
{
    alignement_ = vbAlignement;
    update();
}

void Etiquette::definirBordure(int bordure, int apparence)
{
    bordure_ = bordure;
    apparence_ = apparence;
    update();
}

int Etiquette::epaisseurBordure() const
{
    return epaisseur(bordure_, apparence_);
}

void Etiquette::definirOpaque(bool opaque)
{
    opaque_ = opaque;
    update();
}

void Etiquette::definirAjustement(bool autoSize)
{
    ajustement_ = autoSize;
    ajuster();
}

void Etiquette::ajuster()
{
    if (!ajustement_)
        return;
    const QFontMetrics fm(font());
    const int b = 2 * epaisseurBordure();
    // An empty text is measured as one space, so an auto-sized label keeps one line's height; the
    // border is added on both sides.
    const QSize s = fm.size(0, text().isEmpty() ? QStringLiteral(" ") : lignes(text()));
    noterTaillePixels(this, s.width() + b, s.height() + b);
}

void Etiquette::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    // A new font makes an auto-sized label measure itself again.
    if (e->type() == QEvent::FontChange)
        ajuster();
}

bool Etiquette::event(QEvent* e)
{
    // A disabled control shows no tooltip: the pointer over a blocked cell asks for nothing.
    if (e->type() == QEvent::ToolTip && !isEnabled())
        return true;
    return QLabel::event(e);
}

void Etiquette::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A transparent label paints no background, so its container shows through.
    if (opaque_)
        p.fillRect(rect(), palette().color(QPalette::Window));
    dessinerBordure(p, rect(), bordure_, apparence_, palette());
    const int b = epaisseurBordure();
    const QRect zone = rect().adjusted(b, b, -b, -b);
    int drapeaux = Qt::AlignTop | Qt::TextWordWrap;
    // Centre and right alignments are mapped; any other value aligns left.
    drapeaux |= alignement_ == vbCenter ? Qt::AlignHCenter : alignement_ == vbRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    p.setFont(font());
    if (isEnabled()) {
        p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    } else {
        p.setPen(Qt::white);
        p.drawText(zone.translated(1, 1), drapeaux, lignes(text()));
        p.setPen(couleurTexteInactif(palette().color(QPalette::Window)));
    }
    p.drawText(zone, drapeaux, lignes(text()));
}

// ---- button ---------------------------------------------------------------------------------

Bouton::Bouton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Without this, Qt would make a focused button the dialog's default.
    setAutoDefault(false);
}

void Bouton::definirImage(const QPixmap& image)
{
    image_ = image;
    setIcon(QIcon(image));
    // The icon is given the image's own size so the style does not scale it down.
    setIconSize(image.size());
}

// ---- picture box ----------------------------------------------------------------------------

BoitePicture::BoitePicture(QWidget* parent) : QFrame(parent)
{
    // The picture box paints its whole background itself in paintEvent.
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void BoitePicture::definirImage(const QPixmap& image)
{
    image_ = image;
    ajuster();
    update();
}

void BoitePicture::definirBordure(int bordure, int apparence)
{
    bordure_ = bordure;
    apparence_ = apparence;
    ajuster();
    update();
}

int BoitePicture::epaisseurBordure() const
{
    return epaisseur(bordure_, apparence_);
}

void BoitePicture::definirAjustement(bool autoSize)
{
    ajustement_ = autoSize;
    ajuster();
}

void BoitePicture::ajuster()
{
    if (!ajustement_ || image_.isNull())
        return;
    const int b = 2 * epaisseurBordure();
    // The size in logical pixels: a pixmap of 64×64 device pixels at ratio 2 counts as 32×32.
    const QSize s = image_.deviceIndependentSize().toSize();
    noterTaillePixels(this, s.width() + b, s.height() + b);
}

void BoitePicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const int b = epaisseurBordure();
    // The image sits inside the border, and the border is drawn last, over it.
    if (!image_.isNull())
        p.drawPixmap(b, b, image_);
    dessinerBordure(p, rect(), bordure_, apparence_, palette());
}

// ---- image ----------------------------------------------------------------------------------

ImageVB::ImageVB(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void ImageVB::definirImage(const QPixmap& image)
{
    image_ = image;
    // Without stretching, the control takes the image's size; with stretching it keeps its own
    // size and scales the image into it.
    if (!etirement_ && !image_.isNull()) {
        const QSize s = image_.deviceIndependentSize().toSize();
        noterTaillePixels(this, s.width(), s.height());
    }
    update();
}

void ImageVB::definirEtirement(bool stretch)
{
    etirement_ = stretch;
    // Applying the current image again resizes the control to it once stretching is turned off.
    definirImage(image_);
}

void ImageVB::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter p(this);
    if (etirement_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(rect(), image_);
    } else {
        p.drawPixmap(0, 0, image_);
    }
}

// ---- frame ----------------------------------------------------------------------------------

Cadre::Cadre(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Cadre::definirTitre(const QString& titre)
{
    titre_ = titre;
    update();
}

void Cadre::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QFontMetrics fm(font());
    // The etched line runs through the middle of the caption's height.
    const int y = titre_.isEmpty() ? 0 : fm.height() / 2;
    if (bordure != vbBSNone) {
        // An etched line: a dark rectangle, then a light one offset by a pixel.
        const QRect r = rect().adjusted(0, y, -1, -1);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(palette().color(QPalette::Light));
        p.drawRect(r.adjusted(1, 1, 0, 0));
    }
    if (!titre_.isEmpty()) {
        const int marge = 6;
        // The caption is padded with spaces and drawn over a filled rectangle 6 pixels from the
        // left, which cuts the line where the text sits.
        const QString affiche = QStringLiteral(" ") + titre_ + QStringLiteral(" ");
        const QRect zone(marge, 0, fm.horizontalAdvance(affiche), fm.height());
        p.fillRect(zone, palette().color(QPalette::Window));
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, affiche);
    }
}

// ---- shape ----------------------------------------------------------------------------------

Forme::Forme(QWidget* parent) : QWidget(parent)
{
    // Clicks pass through a shape to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void Forme::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Antialiasing is on for vbShapeOval and every constant above it.
    p.setRenderHint(QPainter::Antialiasing, forme >= vbShapeOval);
    QRectF r = rect();
    // Square, circle and rounded square use the largest square centred in the widget.
    if (forme == vbShapeSquare || forme == vbShapeCircle || forme == vbShapeRoundedSquare) {
        const qreal c = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - c / 2, r.center().y() - c / 2, c, c);
    }
    // A stroke straddles its path, so the path is inset by half the pen: a 4-pixel border moves it
    // 2 pixels in.
    const qreal demi = epaisseurBord / 2.0;
    r.adjust(demi, demi, -demi, -demi);
    QPainterPath chemin;
    if (forme == vbShapeOval || forme == vbShapeCircle) {
        chemin.addEllipse(r);
    } else if (forme == vbShapeRoundedRectangle || forme == vbShapeRoundedSquare) {
        // The corner radius is a sixth of the shorter side.
        const qreal rayon = std::min(r.width(), r.height()) / 6.0;
        chemin.addRoundedRect(r, rayon, rayon);
    } else {
        chemin.addRect(r);
    }
    // The layers go background first, then the solid fill, then the border.
    if (opaque)
        p.fillPath(chemin, palette().color(QPalette::Window));
    if (styleRemplissage == vbFSSolid)
        p.fillPath(chemin, couleurVB(couleurRemplissage));
    if (epaisseurBord > 0) {
        p.setPen(QPen(couleurVB(couleurBord), epaisseurBord, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPath(chemin);
    }
}

// ---- timer ----------------------------------------------------------------------------------

Minuterie::Minuterie(QObject* parent) : QObject(parent)
{
    connect(&minuteur_, &QTimer::timeout, this, &Minuterie::tic);
}

void Minuterie::definirInterval(int ms)
{
    // The interval is held between 0 and 65535: 70000 becomes 65535, and -5 becomes 0, which stops
    // the timer.
    intervalle_ = std::clamp(ms, 0, 65535);
    relancer();
}

void Minuterie::definirEnabled(bool actif)
{
    // Setting the same value does nothing, so an enabled timer that is enabled again keeps its
    // running count.
    if (actif == actif_)
        return;
    actif_ = actif;
    relancer();
}

void Minuterie::arreter()
{
    // A stopped timer stays stopped: relancer starts nothing once arrete_ is set.
    arrete_ = true;
    minuteur_.stop();
}

void Minuterie::relancer()
{
    // Stopping first makes each change start the count from zero.
    minuteur_.stop();
    if (!arrete_ && actif_ && intervalle_ > 0)
        minuteur_.start(intervalle_);
}

// ---- properties -----------------------------------------------------------------------------

int gauche(const QWidget* w)
{
    // The pixel fallback removes the parent's border that appliquerPlace added.
    return lireTwips(w, kGauche, w->x() - decalageConteneur(w->parentWidget()));
}

int haut(const QWidget* w)
{
    return lireTwips(w, kHaut, w->y() - decalageConteneur(w->parentWidget()));
}

int largeur(const QWidget* w)
{
    return lireTwips(w, kLargeur, w->width());
}

int hauteur(const QWidget* w)
{
    return lireTwips(w, kHauteur, w->height());
}

void deplacer(QWidget* w, int gaucheTwips, int hautTwips, int largeurTwips, int hauteurTwips)
{
    // A negative width or height keeps the current one.
    if (largeurTwips < 0)
        largeurTwips = largeur(w);
    if (hauteurTwips < 0)
        hauteurTwips = hauteur(w);
    w->setProperty(kGauche, gaucheTwips);
    w->setProperty(kHaut, hautTwips);
    w->setProperty(kLargeur, largeurTwips);
    w->setProperty(kHauteur, hauteurTwips);
    appliquerPlace(w);
}

void definirGauche(QWidget* w, int twips)
{
    deplacer(w, twips, haut(w));
}

void definirHaut(QWidget* w, int twips)
{
    deplacer(w, gauche(w), twips);
}

void definirLargeur(QWidget* w, int twips)
{
    deplacer(w, gauche(w), haut(w), twips, hauteur(w));
}

void definirHauteur(QWidget* w, int twips)
{
    deplacer(w, gauche(w), haut(w), largeur(w), twips);
}

long couleurFond(const QWidget* w)
{
    const QVariant v = w->property(kFond);
    // vbButtonFace is the colour reported when none was ever set.
    return v.isValid() ? static_cast<long>(v.toLongLong()) : vbButtonFace;
}

void definirCouleurFond(QWidget* w, long couleur)
{
    w->setProperty(kFond, static_cast<qlonglong>(couleur));
    const QColor c = couleurVB(couleur);
    QPalette pal = w->palette();
    // Window, Button and Base together, so a label, a button and a text field all take the colour.
    for (auto role : {QPalette::Window, QPalette::Button, QPalette::Base})
        pal.setColor(role, c);
    w->setPalette(pal);
}

long couleurTexte(const QWidget* w)
{
    const QVariant v = w->property(kTexte);
    return v.isValid() ? static_cast<long>(v.toLongLong()) : vbButtonText;
}

void definirCouleurTexte(QWidget* w, long couleur)
{
    w->setProperty(kTexte, static_cast<qlonglong>(couleur));
    const QColor c = couleurVB(couleur);
    QPalette pal = w->palette();
    // The disabled group keeps the toolkit's greyed text.
    for (auto groupe : {QPalette::Active, QPalette::Inactive}) {
        for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            pal.setColor(groupe, role, c);
    }
    w->setPalette(pal);
}

QString caption(const QObject* o)
{
    // Tried from the most specific kind: a frame's title is checked before the window title that a
    // plain widget falls back to.
    if (auto* l = qobject_cast<const QLabel*>(o))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(o))
        return b->text();
    if (auto* c = qobject_cast<const Cadre*>(o))
        return c->titre();
    if (auto* a = qobject_cast<const QAction*>(o))
        return a->text();
    if (auto* w = qobject_cast<const QWidget*>(o))
        return w->windowTitle();
    return QString();
}

void definirCaption(QObject* o, const QString& texte)
{
    // Etiquette is tested before QLabel so that an auto-sized label fits its new text.
    if (auto* e = qobject_cast<Etiquette*>(o)) {
        e->setText(texte);
        e->ajuster();
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setText(texte);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(texte);
    } else if (auto* c = qobject_cast<Cadre*>(o)) {
        c->definirTitre(texte);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(texte);
    } else if (auto* w = qobject_cast<QWidget*>(o)) {
        w->setWindowTitle(texte);
    }
}

QPixmap image(const QWidget* w)
{
    if (auto* p = qobject_cast<const BoitePicture*>(w))
        return p->image();
    if (auto* i = qobject_cast<const ImageVB*>(w))
        return i->image();
    if (auto* b = qobject_cast<const Bouton*>(w))
        return b->image();
    return QPixmap();
}

void definirImage(QWidget* w, const QPixmap& image)
{
    if (auto* p = qobject_cast<BoitePicture*>(w))
        p->definirImage(image);
    else if (auto* i = qobject_cast<ImageVB*>(w))
        i->definirImage(image);
    else if (auto* b = qobject_cast<Bouton*>(w))
        b->definirImage(image);
}

void copierImage(QWidget* dest, const QWidget* source)
{
    // A source kind with no image gives a null pixmap, and that pixmap goes to the destination.
    if (dest && source)
        definirImage(dest, image(source));
}

QPixmap chargerImage(const QString& chemin)
{
    if (chemin.isEmpty())
        return QPixmap();
    // An SVG file is rendered at its default size onto a transparent pixmap; any other file is
    // left to QPixmap. A file that cannot be read gives a warning and a null pixmap.
    if (chemin.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer rendu(chemin);
        if (rendu.isValid()) {
            QPixmap pm(rendu.defaultSize());
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            rendu.render(&p);
            return pm;
        }
    } else {
        QPixmap pm(chemin);
        if (!pm.isNull())
            return pm;
    }
    qWarning() << "Image illisible :" << chemin;
    return QPixmap();
}

void definirPolice(QWidget* w, const Police& police)
{
    w->setFont(policeVB(police));
}

} // namespace platform
