#pragma once
// The pictures of the shell's screens, as resource paths (shell/images, embedded in the program).

#include <QString>

namespace shell {

// The logo of the menu and of the splash (181 x 188 pixels).
extern const QString kImageLogo;
// The heart of the menu's window icon.
extern const QString kImageCoeur;
// The application icon (32 x 32 pixels): the window icon of the splash, the message screen and
// the exercise screens, and the picture of the goodbye screen.
extern const QString kImageApplication;
// The pictures 1 to 7 of the message screen: stop, question, exclamation, information, neutral,
// smiling and sad faces. An empty path outside 1 to 7.
QString ImageMessage(int index);

} // namespace shell
