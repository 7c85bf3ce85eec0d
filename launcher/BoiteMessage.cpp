/*
 * Picks the box that critical messages go to and implements the three kinds. An installed box
 * comes first. Otherwise the error-output box is used when BREMOLIN_MESSAGES_STDERR is non-empty,
 * and the Qt dialog when it is not.
 */
#include "launcher/BoiteMessage.h"

#include <QMessageBox>
#include <cstdio>

namespace bremolin {

namespace {
BoiteMessage* gBoiteEnPlace = nullptr;
}

BoiteMessage& boiteMessage()
{
    if (gBoiteEnPlace)
        return *gBoiteEnPlace;
    static BoiteMessageQt boiteQt;
    static BoiteMessageSortieErreur boiteSortieErreur;
    // Read at every call, so changing the variable during a run switches the output at the next
    // message.
    if (!qEnvironmentVariableIsEmpty("BREMOLIN_MESSAGES_STDERR"))
        return boiteSortieErreur;
    return boiteQt;
}

void setBoiteMessage(BoiteMessage* b)
{
    gBoiteEnPlace = b;
}

void BoiteMessageQt::MsgBoxCritique(const QString& texte, const QString& titre)
{
    QMessageBox boite(QMessageBox::Critical, titre, QString(), QMessageBox::Ok);
    // Shown as written: part of it comes from the environment.
    boite.setTextFormat(Qt::PlainText);
    boite.setText(texte);
    boite.exec();
}

void BoiteMessageSortieErreur::MsgBoxCritique(const QString& texte, const QString& titre)
{
    std::fprintf(stderr, "%s\n%s\n", titre.toUtf8().constData(), texte.toUtf8().constData());
    std::fflush(stderr);
}

void BoiteMessageScriptee::MsgBoxCritique(const QString& texte, const QString& titre)
{
    messages.push_back({texte, titre});
}

} // namespace bremolin
