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
// Puts h in place (nullptr puts the system's back). The caller keeps ownership.
void setHorloge(Horloge* h);

class HorlogeSysteme : public Horloge {
public:
    QDateTime maintenant() override { return QDateTime::currentDateTime(); }
};

// A clock that shows a set time. With a step, every reading advances it by that many
// milliseconds, so that a loop waiting on the clock still ends.
class HorlogeFixe : public Horloge {
public:
    explicit HorlogeFixe(const QDateTime& instant = QDateTime(QDate(2013, 10, 9), QTime(9, 0)), qint64 pasMs = 0)
        : instant_(instant), pasMs_(pasMs) {}
    QDateTime maintenant() override;
    void fixer(const QDateTime& instant) { instant_ = instant; }
    void avancer(qint64 ms) { instant_ = instant_.addMSecs(ms); }
    void definirPas(qint64 pasMs) { pasMs_ = pasMs; }

private:
    QDateTime instant_;
    qint64 pasMs_;
};

// Puts a HorlogeFixe in place for the life of the object (for tests).
class HorlogeFixeEnPlace : public HorlogeFixe {
public:
    explicit HorlogeFixeEnPlace(const QDateTime& instant = QDateTime(QDate(2013, 10, 9), QTime(9, 0)), qint64 pasMs = 0)
        : HorlogeFixe(instant, pasMs) { setHorloge(this); }
    ~HorlogeFixeEnPlace() override { setHorloge(nullptr); }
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
