/*
 * Each reading returns the current instant and only then moves it one step forward.
 */
#include "tests/support/HorlogeFixe.h"

namespace platform {

QDateTime HorlogeFixe::maintenant()
{
    const QDateTime lu = instant_;
    instant_ = instant_.addMSecs(pasMs_);
    return lu;
}

} // namespace platform
