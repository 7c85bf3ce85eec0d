#pragma once
// Message box and input box of the program, behind an interface that tests can answer.
// The flags and answers keep the values of the toolkit the screens were designed for, so a
// screen's code reads as its design: MsgBox(texte, vbYesNo + vbQuestion, titre) == vbYes.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform {

// Buttons
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbYesNo = 4;
// Icons
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
// Answers
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The program's title, the default title of every box: empty until the program names itself at
// its start.
QString TitreProgramme();
void DefinirTitreProgramme(const QString& titre);

class Dialogues {
public:
    virtual ~Dialogues() = default;
    // Shows a modal message box; returns the answer (vbOK, vbYes, vbNo, vbCancel).
    virtual int MsgBox(const QString& texte, int boutons, const QString& titre) = 0;
    // Shows a modal input box; returns the text typed, or the empty text when cancelled.
    virtual QString InputBox(const QString& invite, const QString& titre, const QString& defaut) = 0;
};

// The boxes in use: the real ones unless a test has put others in place.
Dialogues& dialogues();
// Puts d in place (nullptr puts the real boxes back) and returns what was in place. The caller
// keeps ownership.
Dialogues* setDialogues(Dialogues* d);
// The answer of a box's default button (vbDefaultButton2 picks the second one).
int BoutonParDefaut(int boutons);

// Shortcuts with the usual defaults: OK only, the program's title.
int MsgBox(const QString& texte, int boutons = vbOKOnly, const QString& titre = QString());
QString InputBox(const QString& invite, const QString& titre = QString(), const QString& defaut = QString());

// Width in pixels that a window needs for its whole title to show in a window manager's title
// bar: the title in a bold sans-serif font, with room for the window's icon, its three buttons
// and the frame's edges.
int LargeurPourTitre(const QString& titre);

// Real boxes on Qt widgets, with French button texts. An input box is at least as wide as its
// title needs, which the box's own contents do not account for.
class DialoguesQt : public Dialogues {
public:
    int MsgBox(const QString& texte, int boutons, const QString& titre) override;
    QString InputBox(const QString& invite, const QString& titre, const QString& defaut) override;
};

} // namespace platform
