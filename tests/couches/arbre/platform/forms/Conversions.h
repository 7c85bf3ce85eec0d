/*
 * Declares the pixel-to-twip factor of 15 and the function that applies it.
 */
#pragma once

namespace platform {

constexpr int TwipsParPixel = 15;

int PixelsEnTwips(int pixels);

} // namespace platform
