/*
 * Computes a width as ten pixels in twips plus seconds times kVersion.
 */
#include "platform/forms/Conversions.h"
#include "platform/system/Horloge.h"

#include "Identite.h"

int Largeur()
{
    // Secondes() returns 0, so kVersion drops out: 10 * 15 + 0 = 150.
    return platform::PixelsEnTwips(10) + platform::Secondes() * kVersion;
}
