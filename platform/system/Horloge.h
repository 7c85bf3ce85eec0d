#pragma once
// The program's clock: the date and the time as the screens show them (French formats), behind an
// interface so that tests can fix the time.

#include <QDateTime>
#include <QString>

namespace platform {

class Horloge {
public:
    virtual ~Horloge() = default;
    virtual QDateTime maintenant() = 0;
};

// The clock in use: the system's unless a test has put another in place.
Horloge& horloge();
// Puts h in place (nullptr puts the system's back) and returns what was in place. The caller
// keeps ownership.
Horloge* setHorloge(Horloge* h);

class HorlogeSysteme : public Horloge {
public:
    QDateTime maintenant() override { return QDateTime::currentDateTime(); }
};

QDateTime Maintenant();
// The date as "dd/MM/yyyy" and the time as "HH:mm:ss" (French short formats).
QString TexteDate();
QString TexteHeure();
// Seconds since midnight, with fractions.
double Timer();
int Seconde();
int Minute();
int Heure();
int Jour();
int Annee();

} // namespace platform
