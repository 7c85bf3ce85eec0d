#pragma once
// A clock for tests that shows a set time. With a step, every reading advances it by that many
// milliseconds, so that a loop waiting on the clock still ends.

#include "platform/system/Horloge.h"
#include "tests/support/Substitution.h"

namespace platform {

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

// The fixed clock in place for the life of the object.
class HorlogeFixeEnPlace : public HorlogeFixe {
public:
    using HorlogeFixe::HorlogeFixe;

private:
    essais::Substitution<Horloge*> place_{setHorloge, this};
};

} // namespace platform
