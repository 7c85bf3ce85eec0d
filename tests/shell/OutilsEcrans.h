#pragma once
// Helpers for the tests of the presentation routines, the menu and the goodbye screen.

#include "platform/forms/Form.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace outilsEcrans {

// Runs `pendant` once the modal screen opened by `ouvrir` is up, then waits for `ouvrir` to
// return. Should the screen stay up, it is unloaded after a few seconds so the test fails
// rather than hangs; returns false then.
inline bool pendantModal(platform::Form& ecran, const std::function<void()>& ouvrir, const std::function<void()>& pendant)
{
    bool bloque = false;
    QTimer::singleShot(0, [&] { pendant(); });
    QTimer garde;
    garde.setSingleShot(true);
    QObject::connect(&garde, &QTimer::timeout, [&] {
        bloque = true;
        ecran.Unload();
    });
    garde.start(5000);
    ouvrir();
    return !bloque;
}

} // namespace outilsEcrans
