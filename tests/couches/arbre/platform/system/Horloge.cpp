/*
 * Clock whose Secondes() always returns zero, so results built on it stay fixed.
 */
#include "platform/system/Horloge.h"

namespace platform {

int Secondes()
{
    return 0;
}

} // namespace platform
