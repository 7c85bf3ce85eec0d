/*
 * Routes every time reading through one swappable clock: horloge() answers the clock that
 * setHorloge put in place, or else a system clock made on first use, and each helper reads
 * Maintenant() from it.
 */
#include "platform/system/Horloge.h"

#include <utility>

namespace platform {

namespace {
Horloge* gHorloge = nullptr;
}

Horloge& horloge()
{
    static HorlogeSysteme systeme;
    return gHorloge ? *gHorloge : systeme;
}

Horloge* setHorloge(Horloge* h)
{
    return std::exchange(gHorloge, h);
}

QDateTime Maintenant()
{
    return horloge().maintenant();
}

QString TexteDate()
{
    return Maintenant().date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString TexteHeure()
{
    return Maintenant().time().toString(QStringLiteral("HH:mm:ss"));
}

double Timer()
{
    // For example, 12:00:01.500 is 43201500 ms since midnight, so 43201.5 is returned.
    return Maintenant().time().msecsSinceStartOfDay() / 1000.0;
}

int Seconde() { return Maintenant().time().second(); }
int Minute() { return Maintenant().time().minute(); }
int Heure() { return Maintenant().time().hour(); }
int Jour() { return Maintenant().date().day(); }
int Annee() { return Maintenant().date().year(); }

} // namespace platform
