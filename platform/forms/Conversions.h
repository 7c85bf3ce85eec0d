#pragma once
// Units of the screens' designs turned into Qt's: twips into pixels, &H00BBGGRR colours into
// QColor, the designs' font names and point sizes into the fonts installed here, key codes.

#include <QColor>
#include <QFont>
#include <QString>

namespace platform {

// 15 twips to a pixel: the designs were drawn at 96 dots per inch.
constexpr int TwipsParPixel = 15;
// Nearest pixel (halves away from zero), so that a place stored in twips always gives the same pixel.
int TwipsEnPixels(int twips);
constexpr int PixelsEnTwips(int pixels) { return pixels * TwipsParPixel; }

// System colours of the designs (&H800000xx): the index is the low byte.
constexpr long vbScrollBars = 0x80000000L;
constexpr long vbDesktop = 0x80000001L;
constexpr long vbActiveTitleBar = 0x80000002L;
constexpr long vbMenuBar = 0x80000004L;
constexpr long vbWindowBackground = 0x80000005L;
constexpr long vbWindowFrame = 0x80000006L;
constexpr long vbMenuText = 0x80000007L;
constexpr long vbWindowText = 0x80000008L;
constexpr long vbHighlight = 0x8000000DL;
constexpr long vbHighlightText = 0x8000000EL;
constexpr long vbButtonFace = 0x8000000FL;
constexpr long vbButtonShadow = 0x80000010L;
constexpr long vbGrayText = 0x80000011L;
constexpr long vbButtonText = 0x80000012L;
constexpr long vbInfoText = 0x80000017L;
constexpr long vbInfoBackground = 0x80000018L;

// &H00BBGGRR into a colour; a system colour takes its colour from the application's palette.
// The value may be given as the unsigned literal (0x80000005) or as the signed 32-bit value.
QColor couleurVB(long valeur);
// True for a system colour (&H800000xx).
bool estCouleurSysteme(long valeur);

// A font as the designs give it: a family name and a size in points.
struct Police {
    QString nom = QStringLiteral("MS Sans Serif");
    double taille = 8.25;
    bool gras = false;
    bool italique = false;
    bool souligne = false;

    // "MS Sans Serif" / "Courier New" at a size in points.
    static Police Sans(double points);
    static Police Mono(double points);
    Police& Gras(bool oui = true) { gras = oui; return *this; }
    Police& Italique(bool oui = true) { italique = oui; return *this; }
    Police& Souligne(bool oui = true) { souligne = oui; return *this; }
    bool operator==(const Police& autre) const;
};

// The installed family that stands in for a design's family ("MS Sans Serif" -> a sans font,
// "Courier New" -> a monospaced one); other names are kept.
QString familleInstallee(const QString& nomDesign);
// Pixel height of a point size at 96 dpi (points * 96 / 72, rounded).
int pixelsPolice(double points);
// The Qt font for a design's font, sized in pixels so that the screen's dpi does not change it.
QFont policeVB(const Police& police);

// Key codes as the screens' handlers know them (F2 = 113, A = 65, ...), and the Shift argument.
constexpr int vbKeyReturn = 13;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF3 = 114;
constexpr int vbKeyF4 = 115;
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;
// The key code of a Qt key (0 when it has none).
int codeToucheVB(int cleQt);
// The Shift argument of a set of Qt modifiers.
int masqueShiftVB(Qt::KeyboardModifiers modificateurs);

} // namespace platform
