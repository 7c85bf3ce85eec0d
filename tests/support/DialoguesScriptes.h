#pragma once
// Message and input boxes for tests: every call is recorded, answers are taken from queues (when
// a queue is empty a message box answers its default button and an input box the empty text).

#include "platform/system/Dialogues.h"
#include "tests/support/Substitution.h"

#include <deque>
#include <vector>

namespace platform {

class DialoguesScriptes : public Dialogues {
public:
    struct Message {
        QString texte;
        int boutons;
        QString titre;
    };
    struct Saisie {
        QString invite;
        QString titre;
        QString defaut;
    };
    std::vector<Message> messages;
    std::vector<Saisie> saisies;
    std::deque<int> reponsesMessages;
    std::deque<QString> reponsesSaisies;

    int MsgBox(const QString& texte, int boutons, const QString& titre) override;
    QString InputBox(const QString& invite, const QString& titre, const QString& defaut) override;
};

// The scripted boxes in place for the life of the object.
class DialoguesScriptesEnPlace : public DialoguesScriptes {
private:
    essais::Substitution<Dialogues*> place_{setDialogues, this};
};

} // namespace platform
