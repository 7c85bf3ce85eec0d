#pragma once
// The launcher's only dialog: a critical message box with one OK button. It sits behind an
// interface so that tests can see the message without anyone clicking.

#include <QString>
#include <vector>

namespace bremolin {

class BoiteMessage {
public:
    virtual ~BoiteMessage() = default;
    // Shows a modal message box with the critical icon and one OK button.
    virtual void MsgBoxCritique(const QString& texte, const QString& titre) = 0;
};

// The box in use. By default the real one; when the environment variable
// BREMOLIN_MESSAGES_STDERR is set (end-to-end tests), the message is written to the error
// output instead, as if the user had pressed OK at once.
BoiteMessage& boiteMessage();
// Puts b in place (nullptr puts the default back). The caller keeps ownership.
void setBoiteMessage(BoiteMessage* b);

class BoiteMessageQt : public BoiteMessage {
public:
    void MsgBoxCritique(const QString& texte, const QString& titre) override;
};

// Writes "titre" then "texte" on two lines of the error output.
class BoiteMessageSortieErreur : public BoiteMessage {
public:
    void MsgBoxCritique(const QString& texte, const QString& titre) override;
};

// For tests: records every message; puts itself in place for its whole life.
class BoiteMessageScriptee : public BoiteMessage {
public:
    struct Message {
        QString texte;
        QString titre;
    };
    std::vector<Message> messages;

    BoiteMessageScriptee() { setBoiteMessage(this); }
    ~BoiteMessageScriptee() override { setBoiteMessage(nullptr); }
    BoiteMessageScriptee(const BoiteMessageScriptee&) = delete;
    BoiteMessageScriptee& operator=(const BoiteMessageScriptee&) = delete;

    void MsgBoxCritique(const QString& texte, const QString& titre) override;
};

} // namespace bremolin
