/*
 * Shows the about box and the hidden screen through their accessors.
 */
#include "shell/Ouvertures.h"

#include "shell/FAbout.h"
#include "shell/FEgg.h"

namespace shell {

void OuvrirAPropos()
{
    fAbout().Show();
}

void OuvrirFEggSansAttendre()
{
    fEgg().Show();
}

} // namespace shell
