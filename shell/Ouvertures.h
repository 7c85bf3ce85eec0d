#pragma once
// Entry points that open the about box and the hidden screen. The menu calls them; the screens
// themselves live elsewhere in shell/ and fill these bodies in.

namespace shell {

// Opens the about box and waits until it is closed.
void OuvrirAPropos();
// Opens the hidden screen without waiting for it to close.
void OuvrirFEggSansAttendre();

} // namespace shell
