/*
 * Turns the designs' units into Qt's: twips into pixels by rounding, &H00BBGGRR values and
 * system-colour indices into QColor, design fonts into installed families sized in pixels, and Qt
 * keys and modifiers into the handlers' key codes and Shift mask. The functions keep no state
 * between calls. couleurVB uses estCouleurSysteme and couleurSysteme, and policeVB uses
 * familleInstallee and pixelsPolice.
 */
#include "platform/forms/Conversions.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

int TwipsEnPixels(int twips)
{
    // Integer rounding, halves away from zero: 7 twips -> 0, 8 -> 1, -8 -> -1.
    const int demi = TwipsParPixel / 2 + 1;
    // C++ division truncates toward zero, so a negative value is rounded on its magnitude and then
    // negated, which keeps the rounding symmetric: -7 gives 0 and -8 gives -1.
    return twips >= 0 ? (twips + demi - 1) / TwipsParPixel : -((-twips + demi - 1) / TwipsParPixel);
}

bool estCouleurSysteme(long valeur)
{
    // Keeping only the low 32 bits makes the unsigned literal 0x80000005 and its signed 32-bit
    // form give the same bits, even where long is 64 bits wide.
    const auto v = static_cast<std::uint32_t>(valeur);
    // Only a top byte of exactly 0x80 marks a system colour: 0x80000005 matches, but 0x00FFFFFF
    // and 0x81000005 do not.
    return (v & 0xFF000000u) == 0x80000000u;
}

namespace {

// Classic desktop colours, used when no application palette exists yet.
QColor couleurSystemeClassique(int indice)
{
    // Any index not listed here comes out black.
    switch (indice) {
    case 5: return QColor(255, 255, 255);
    case 13: return QColor(0, 0, 128);
    case 14: return QColor(255, 255, 255);
    case 15: case 4: case 10: case 11: case 22: return QColor(192, 192, 192);
    case 16: case 17: case 12: return QColor(128, 128, 128);
    case 20: return QColor(255, 255, 255);
    case 24: return QColor(255, 255, 225);
    case 1: return QColor(0, 128, 128);
    case 2: return QColor(0, 0, 128);
    case 3: return QColor(128, 128, 128);
    default: return QColor(0, 0, 0);
    }
}

QColor couleurSysteme(int indice)
{
    // Without a QGuiApplication there is no palette to read, so the fixed classic values are used.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return couleurSystemeClassique(indice);
    const QPalette p = QGuiApplication::palette();
    switch (indice) {
    case 4: return p.color(QPalette::Window);            // menu bar
    case 5: return p.color(QPalette::Base);              // window background
    case 7: return p.color(QPalette::WindowText);        // menu text
    case 8: return p.color(QPalette::Text);              // window text
    case 6: case 21: return p.color(QPalette::Shadow);   // window frame, 3D dark shadow
    case 2: case 13: return p.color(QPalette::Highlight);
    case 9: case 14: return p.color(QPalette::HighlightedText);
    case 10: case 11: case 15: return p.color(QPalette::Button);
    case 16: return p.color(QPalette::Dark);
    case 17: return p.color(QPalette::Disabled, QPalette::Text);
    case 18: return p.color(QPalette::ButtonText);
    case 20: return p.color(QPalette::Light);
    case 22: return p.color(QPalette::Midlight);
    case 23: return p.color(QPalette::ToolTipText);
    case 24: return p.color(QPalette::ToolTipBase);
    case 12: return p.color(QPalette::Mid);
    // Indices with no palette role, such as 1 or 3, take the classic value.
    default: return couleurSystemeClassique(indice);
    }
}

} // namespace

QColor couleurVB(long valeur)
{
    const auto v = static_cast<std::uint32_t>(valeur);
    if (estCouleurSysteme(valeur))
        return couleurSysteme(static_cast<int>(v & 0xFFu));
    // The low byte is red, the next is green and the third is blue: 0x0000FF gives (255, 0, 0) and
    // 0xFF0000 gives (0, 0, 255). For a non-system value the top byte is ignored.
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                  static_cast<int>((v >> 16) & 0xFFu));
}

Police Police::Sans(double points)
{
    // Keeps the family name that the struct gives by default.
    Police p;
    p.taille = points;
    return p;
}

Police Police::Mono(double points)
{
    Police p;
    p.nom = QStringLiteral("Courier New");
    p.taille = points;
    return p;
}

bool Police::operator==(const Police& autre) const
{
    // Sizes are compared as exact doubles, so 8.25 only equals 8.25.
    return nom == autre.nom && taille == autre.taille && gras == autre.gras && italique == autre.italique
        && souligne == autre.souligne;
}

QString familleInstallee(const QString& nomDesign)
{
    // Trimming and lower-casing make the match ignore case and spaces. A name that matches nothing
    // is returned exactly as given.
    const QString n = nomDesign.trimmed().toLower();
    if (n == QLatin1String("ms sans serif") || n == QLatin1String("microsoft sans serif")
        || n == QLatin1String("arial") || n == QLatin1String("tahoma"))
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("courier new") || n == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (n == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    return nomDesign;
}

int pixelsPolice(double points)
{
    // For example, 8.25 points * 96 / 72 = 11 pixels.
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont policeVB(const Police& police)
{
    QFont f(familleInstallee(police.nom));
    // The hint follows the mapped name: only names containing "Mono" get TypeWriter, and all
    // others, serif ones included, get SansSerif.
    const QString famille = f.family();
    // Fall back on whatever sans or monospaced family fontconfig offers if the first is missing.
    f.setStyleHint(famille.contains(QLatin1String("Mono")) ? QFont::TypeWriter : QFont::SansSerif);
    // The floor of 1 keeps the pixel size positive even when the point size rounds to 0.
    f.setPixelSize(std::max(1, pixelsPolice(police.taille)));
    f.setBold(police.gras);
    f.setItalic(police.italique);
    f.setUnderline(police.souligne);
    return f;
}

int codeToucheVB(int cleQt)
{
    // Letters and digits take their upper-case ASCII codes: Key_C gives 67 and Key_7 gives 55.
    if (cleQt >= Qt::Key_A && cleQt <= Qt::Key_Z)
        return 65 + (cleQt - Qt::Key_A);
    if (cleQt >= Qt::Key_0 && cleQt <= Qt::Key_9)
        return 48 + (cleQt - Qt::Key_0);
    // F1 to F16 are numbered in sequence from 112, so F2 gives 113.
    if (cleQt >= Qt::Key_F1 && cleQt <= Qt::Key_F16)
        return vbKeyF1 + (cleQt - Qt::Key_F1);
    switch (cleQt) {
    case Qt::Key_Backspace: return 8;
    // Shift+Tab arrives as Backtab and is reported as Tab. The Shift shows only in the mask.
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

int masqueShiftVB(Qt::KeyboardModifiers modificateurs)
{
    // The bits add up: Shift+Ctrl gives 3. No other modifier sets a bit.
    int m = 0;
    if (modificateurs & Qt::ShiftModifier)
        m |= vbShiftMask;
    if (modificateurs & Qt::ControlModifier)
        m |= vbCtrlMask;
    if (modificateurs & Qt::AltModifier)
        m |= vbAltMask;
    return m;
}

} // namespace platform
