#include "shell/Ouvertures.h"

namespace shell {

void OuvrirAPropos() {}

void OuvrirFEggSansAttendre() {}

} // namespace shell
