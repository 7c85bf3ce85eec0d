/*
 * Keeps a single program-wide pointer value and an optional fixed screen size in file-local
 * globals. DefinirPointeur records the value even when no GUI application exists, so
 * PointeurCourant still reports it. It then maps the value onto at most one Qt override cursor.
 * The screen size is the primary screen's pixel size converted to twips, unless DefinirTailleEcran
 * has fixed it.
 */
#include "platform/forms/Ecran.h"

#include "platform/forms/Conversions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
int gPointeur = vbDefault;
// True while this file has an override cursor on Qt's stack, so setOverrideCursor is called only
// once and later changes replace that cursor.
bool gCurseurPose = false;
int gLargeurFixe = 0;
int gHauteurFixe = 0;

// Any value not listed, including vbArrow, gives the arrow.
Qt::CursorShape formeCurseur(int pointeur)
{
    switch (pointeur) {
    case vbCrosshair: return Qt::CrossCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbHourglass: return Qt::WaitCursor;
    case vbNoDrop: return Qt::ForbiddenCursor;
    case vbArrowHourglass: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect geometrieEcran()
{
    // Without a QGuiApplication no screen is queried. The empty rectangle has width 0.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QRect();
    QScreen* ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->geometry() : QRect();
}
} // namespace

void DefinirPointeur(int pointeur)
{
    gPointeur = pointeur;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    // A single override cursor, replaced rather than stacked, so one call to 0 always restores.
    if (pointeur == vbDefault) {
        if (gCurseurPose)
            QGuiApplication::restoreOverrideCursor();
        gCurseurPose = false;
        return;
    }
    const QCursor curseur(formeCurseur(pointeur));
    if (gCurseurPose) {
        QGuiApplication::changeOverrideCursor(curseur);
    } else {
        QGuiApplication::setOverrideCursor(curseur);
        gCurseurPose = true;
    }
}

int PointeurCourant()
{
    return gPointeur;
}

int LargeurEcran()
{
    // Only a positive fixed value wins, and each dimension is checked on its own.
    return gLargeurFixe > 0 ? gLargeurFixe : PixelsEnTwips(geometrieEcran().width());
}

int HauteurEcran()
{
    return gHauteurFixe > 0 ? gHauteurFixe : PixelsEnTwips(geometrieEcran().height());
}

void DefinirTailleEcran(int largeurTwips, int hauteurTwips)
{
    gLargeurFixe = largeurTwips;
    gHauteurFixe = hauteurTwips;
}

} // namespace platform
