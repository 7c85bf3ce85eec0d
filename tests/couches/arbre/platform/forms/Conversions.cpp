/*
 * Converts a pixel count to twips by multiplying by TwipsParPixel; 10 pixels give 150.
 */
#include "platform/forms/Conversions.h"

namespace platform {

int PixelsEnTwips(int pixels)
{
    return pixels * TwipsParPixel;
}

} // namespace platform
