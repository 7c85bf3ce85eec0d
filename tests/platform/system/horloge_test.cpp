// The clock that tests fix.
#include "platform/system/Horloge.h"
#include "tests/support/HorlogeFixe.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Horloge, FormatsFrancaisEtTempsDuJour)
{
    HorlogeFixeEnPlace h(QDateTime(QDate(2013, 10, 9), QTime(14, 5, 7, 250)));
    EXPECT_EQ(TexteDate(), QStringLiteral("09/10/2013"));
    EXPECT_EQ(TexteHeure(), QStringLiteral("14:05:07"));
    EXPECT_DOUBLE_EQ(Timer(), 14 * 3600 + 5 * 60 + 7.25);
    EXPECT_EQ(Seconde(), 7);
    EXPECT_EQ(Minute(), 5);
    EXPECT_EQ(Heure(), 14);
    EXPECT_EQ(Jour(), 9);
    EXPECT_EQ(Annee(), 2013);
    h.avancer(60 * 1000);
    EXPECT_EQ(TexteHeure(), QStringLiteral("14:06:07"));
}

TEST(Horloge, UnPasParLectureFaitAvancerLesAttentes)
{
    HorlogeFixeEnPlace h(QDateTime(QDate(2013, 10, 9), QTime(23, 59, 58)), 500);
    // Every reading moves the fixed clock on, so that a loop waiting on it ends.
    const double debut = Timer();
    double lu = debut;
    int lectures = 0;
    while (lectures < 100 && lu < debut + 0.9) {
        lu = Timer();
        ++lectures;
    }
    EXPECT_EQ(lectures, 2);
    EXPECT_DOUBLE_EQ(lu, debut + 1.0);
    // Then midnight: the time of day starts again from 0, the date moves on.
    EXPECT_DOUBLE_EQ(Timer(), 86399.5);
    EXPECT_DOUBLE_EQ(Timer(), 0.0);
    EXPECT_EQ(TexteDate(), QStringLiteral("10/10/2013"));
}

TEST(Horloge, LaVraieHorlogeRevientApresLeTest)
{
    {
        HorlogeFixeEnPlace h(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        EXPECT_EQ(Annee(), 2000);
    }
    EXPECT_EQ(Annee(), QDate::currentDate().year());
}
