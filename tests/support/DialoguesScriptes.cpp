/*
 * Answers the scripted boxes: every call is first recorded, then the front of the matching queue
 * is taken off, so answers come in the order the test pushed them.
 */
#include "tests/support/DialoguesScriptes.h"

namespace platform {

int DialoguesScriptes::MsgBox(const QString& texte, int boutons, const QString& titre)
{
    messages.push_back({texte, boutons, titre});
    // With no queued answer the box answers as if its default button for these `boutons` had been
    // pressed.
    if (reponsesMessages.empty())
        return BoutonParDefaut(boutons);
    const int r = reponsesMessages.front();
    reponsesMessages.pop_front();
    return r;
}

QString DialoguesScriptes::InputBox(const QString& invite, const QString& titre, const QString& defaut)
{
    saisies.push_back({invite, titre, defaut});
    if (reponsesSaisies.empty())
        return QString();
    QString r = reponsesSaisies.front();
    reponsesSaisies.pop_front();
    return r;
}

} // namespace platform
