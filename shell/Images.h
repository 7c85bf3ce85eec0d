#pragma once
// The pictures of the menu, the message screen and the goodbye screen, as resource paths.
// Call ChargerImagesShell() before using a path (the screens here do it themselves).

#include <QString>

namespace shell {

// Registers the pictures of this folder (they live in a static library) and the application
// icon. Calling it again does nothing more.
void ChargerImagesShell();

// The logo of the menu and of the splash (181 x 188 pixels).
extern const QString kImageLogo;
// The heart of the menu's window icon.
extern const QString kImageCoeur;
// The application icon (32 x 32 pixels): the one the exercise screens show too.
extern const QString kImageApplication;
// The pictures 1 to 7 of the message screen: stop, question, exclamation, information, neutral,
// smiling and sad faces. An empty path outside 1 to 7.
QString ImageMessage(int index);

} // namespace shell
