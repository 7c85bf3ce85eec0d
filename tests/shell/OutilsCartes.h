#pragma once
// Common ground of the about box and rising-card screen tests: the program's identity, a fixed
// clock that steps at every reading (so that the two-second wait ends at once), scripted
// dialogs, and the executable's name and the random draw put back after each test.

#include "OutilsEcrans.h"

#include "exercises/engine/basVONombre.h"
#include "platform/system/Dialogues.h"
#include "platform/system/Horloge.h"
#include "platform/system/Programme.h"
#include "shell/basvoPrincipal.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/HorlogeFixe.h"

#include <QDateTime>

namespace outilsCartes {

inline QDateTime Instant(int jour, int heure, int minute, int seconde)
{
    return QDateTime(QDate(2013, 10, jour), QTime(heure, minute, seconde));
}

class TestCartes : public ::testing::Test {
protected:
    void SetUp() override
    {
        basvoPrincipal::DefinirIdentite();
        basvoPrincipal::gVersion = basvoPrincipal::ConstruireVersion();
        platform::RemplacerNomExecutable(QStringLiteral("tarvik"));
    }
    void TearDown() override
    {
        platform::RemplacerNomExecutable(QString());
        engine::DefinitTirageAleatoire(nullptr);
    }

    // 9 October 2013, 10:17:20: the day is not the hour, the minute is not 0; every reading moves
    // on 500 ms.
    platform::HorlogeFixeEnPlace horloge{Instant(9, 10, 17, 20), 500};
    platform::DialoguesScriptesEnPlace dialogues;
};

} // namespace outilsCartes
