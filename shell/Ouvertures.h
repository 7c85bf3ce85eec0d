#pragma once
// Entry points that open the about box and the hidden screen. The menu calls them; the screens
// themselves live elsewhere in shell/ and fill these bodies in.

namespace shell {

// Shows the about box without waiting.
void OuvrirAPropos();
// Opens the hidden screen without waiting for it to close.
void OuvrirFEggSansAttendre();

} // namespace shell
