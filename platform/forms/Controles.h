#pragma once
// The controls that the screens' designs are made of, and the properties that handlers read and
// write on them. Every control keeps its place in twips and its colours as &H00BBGGRR values, so
// that a handler reads back exactly what it wrote (a place of 40 twips is not a whole pixel).

#include "platform/forms/Conversions.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

class QAction;

namespace platform {

// Alignment of a label's text.
constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;
// Border of a control: none, or a single line (flat) / sunken edge (3D).
constexpr int vbBSNone = 0;
constexpr int vbFixedSingle = 1;
// Appearance.
constexpr int vbFlat = 0;
constexpr int vb3D = 1;
// Back style: transparent or opaque.
constexpr int vbTransparent = 0;
constexpr int vbOpaque = 1;
// Shape kinds and fill styles.
constexpr int vbShapeRectangle = 0;
constexpr int vbShapeSquare = 1;
constexpr int vbShapeOval = 2;
constexpr int vbShapeCircle = 3;
constexpr int vbShapeRoundedRectangle = 4;
constexpr int vbShapeRoundedSquare = 5;
constexpr int vbFSSolid = 0;
constexpr int vbFSTransparent = 1;

// Press and release of the left button over the same enabled control: a click, as the screens
// expect. Watches the control it is made for (its parent).
class DetecteurClic : public QObject {
    Q_OBJECT
public:
    explicit DetecteurClic(QWidget* controle);

signals:
    void clic();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool appuye_ = false;
};

// Contrast ratio of two colours, from 1 (the same) to 21 (black on white), by their relative
// luminance as legibility guidelines measure it.
double contraste(const QColor& a, const QColor& b);
// Text colour of a disabled label on that background: the mid-grey of the classic desktop when
// it stands out at 3:1 or more, otherwise the grey nearest to it that does.
QColor couleurTexteInactif(const QColor& fond);

// Label: text (plain, never rich text), alignment, border, opaque or transparent, word wrap.
// Takes no keyboard focus. A disabled label takes no clicks, shows no tooltip, and draws its
// text as the classic desktop draws a disabled label: grey, over a light emboss.
class Etiquette : public QLabel {
    Q_OBJECT
public:
    explicit Etiquette(QWidget* parent = nullptr);
    void definirAlignement(int vbAlignement);
    int alignement() const { return alignement_; }
    void definirBordure(int bordure, int apparence);
    int bordure() const { return bordure_; }
    void definirOpaque(bool opaque);
    bool opaque() const { return opaque_; }
    void definirAjustement(bool autoSize);
    void ajuster();
    // Width of the border drawn, in pixels.
    int epaisseurBordure() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    int alignement_ = vbLeftJustify;
    int bordure_ = vbBSNone;
    int apparence_ = vb3D;
    bool opaque_ = true;
    bool ajustement_ = false;
};

// Command button: caption with its '&' access key; may show a picture (graphical style).
class Bouton : public QPushButton {
    Q_OBJECT
public:
    explicit Bouton(QWidget* parent = nullptr);
    void definirImage(const QPixmap& image);
    QPixmap image() const { return image_; }
    bool estParDefaut = false;
    bool estAnnulation = false;

private:
    QPixmap image_;
};

// Picture box: a container that shows its picture at its top-left corner, unscaled; may size
// itself to its picture; takes the focus in the tab order. Its children are placed from the
// inside of its border.
class BoitePicture : public QFrame {
    Q_OBJECT
public:
    explicit BoitePicture(QWidget* parent = nullptr);
    void definirImage(const QPixmap& image);
    QPixmap image() const { return image_; }
    void definirBordure(int bordure, int apparence);
    int bordure() const { return bordure_; }
    void definirAjustement(bool autoSize);
    bool ajustement() const { return ajustement_; }
    int epaisseurBordure() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void ajuster();
    QPixmap image_;
    int bordure_ = vbFixedSingle;
    int apparence_ = vb3D;
    bool ajustement_ = false;
};

// Image: a picture, stretched to the control or (not stretched) sizing the control to itself.
// Takes clicks, no focus, no background.
class ImageVB : public QWidget {
    Q_OBJECT
public:
    explicit ImageVB(QWidget* parent = nullptr);
    void definirImage(const QPixmap& image);
    QPixmap image() const { return image_; }
    void definirEtirement(bool stretch);
    bool etirement() const { return etirement_; }
    int bordure = vbBSNone;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap image_;
    bool etirement_ = false;
};

// Frame: a container with an etched border and an optional caption on its top edge. Its
// children are placed from its outer top-left corner.
class Cadre : public QWidget {
    Q_OBJECT
public:
    explicit Cadre(QWidget* parent = nullptr);
    void definirTitre(const QString& titre);
    QString titre() const { return titre_; }
    int bordure = vbFixedSingle;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString titre_;
};

// Shape: a drawn rectangle, square, oval, circle or rounded one; takes no mouse and no focus.
class Forme : public QWidget {
    Q_OBJECT
public:
    explicit Forme(QWidget* parent = nullptr);
    int forme = vbShapeRectangle;
    long couleurBord = 0x0;
    int epaisseurBord = 1;
    int styleRemplissage = vbFSTransparent;
    long couleurRemplissage = 0x0;
    bool opaque = false;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Timer: not a widget. Ticks every `Interval` ms while enabled and the interval is not 0;
// setting either restarts the count. The interval is kept within 0..65535.
class Minuterie : public QObject {
    Q_OBJECT
public:
    explicit Minuterie(QObject* parent = nullptr);
    int Interval() const { return intervalle_; }
    void definirInterval(int ms);
    bool Enabled() const { return actif_; }
    void definirEnabled(bool actif);
    // True while ticks are coming.
    bool tourne() const { return minuteur_.isActive(); }
    // Stops for good: the form is being unloaded.
    void arreter();

signals:
    void tic();

private:
    void relancer();
    QTimer minuteur_;
    int intervalle_ = 0;
    bool actif_ = true;
    bool arrete_ = false;
};

// ---- Properties of any control, as the handlers use them --------------------------------------

// Place and size in twips, relative to the container (the inside of a picture box's border).
int gauche(const QWidget* w);
int haut(const QWidget* w);
int largeur(const QWidget* w);
int hauteur(const QWidget* w);
// Moves and sizes a control; a negative width or height keeps the current one.
void deplacer(QWidget* w, int gaucheTwips, int hautTwips, int largeurTwips = -1, int hauteurTwips = -1);
void definirGauche(QWidget* w, int twips);
void definirHaut(QWidget* w, int twips);
void definirLargeur(QWidget* w, int twips);
void definirHauteur(QWidget* w, int twips);

// Colours as &H00BBGGRR values (system colours included), read back as written.
long couleurFond(const QWidget* w);
void definirCouleurFond(QWidget* w, long couleur);
long couleurTexte(const QWidget* w);
void definirCouleurTexte(QWidget* w, long couleur);

// Caption: a label's or button's text, a frame's title, a menu entry's text, a window's title.
QString caption(const QObject* o);
void definirCaption(QObject* o, const QString& texte);

// Picture of a picture box, an image or a graphical button.
QPixmap image(const QWidget* w);
void definirImage(QWidget* w, const QPixmap& image);
// `dest.Picture = source.Picture`.
void copierImage(QWidget* dest, const QWidget* source);
// Loads a picture from a resource or file path (SVG at its own size); an empty pixmap, with a
// warning, when it cannot be read.
QPixmap chargerImage(const QString& chemin);

// The font of a control, as a design's font (family name as given in the design).
void definirPolice(QWidget* w, const Police& police);

} // namespace platform
