// The real boxes show what they are given as plain text: a file, a server or the student may
// have written it.
#include "platform/system/Dialogues.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every label of the modal box that opens next, with its format, then closes the box.
std::vector<std::pair<QString, Qt::TextFormat>> etiquettesDeLaBoite(const std::function<void()>& ouvrir)
{
    std::vector<std::pair<QString, Qt::TextFormat>> vues;
    std::function<void()> regarder = [&] {
        QWidget* boite = QApplication::activeModalWidget();
        if (!boite) {
            QTimer::singleShot(10, regarder);
            return;
        }
        for (QLabel* l : boite->findChildren<QLabel*>()) {
            if (!l->text().isEmpty())
                vues.push_back({l->text(), l->textFormat()});
        }
        if (auto* d = qobject_cast<QDialog*>(boite))
            d->reject();
    };
    QTimer::singleShot(0, regarder);
    ouvrir();
    return vues;
}

TEST(DialoguesQt, LesTextesSontMontresTelsQuels)
{
    // Markup at the start makes an automatic box rich text from top to bottom.
    const QString texte = QStringLiteral("Vous disposez actuellement de la version : <b>20131009</b>\r\n"
                                         "<img src=\"file:///etc/hostname\"> <a href=\"http://127.0.0.1/\">ici</a>");
    platform::DialoguesQt reelles;
    const std::vector<std::pair<const char*, std::function<void()>>> boites = {
        {"message", [&] { reelles.MsgBox(texte, platform::vbYesNo + platform::vbQuestion, QStringLiteral("Tarvik")); }},
        {"saisie", [&] { reelles.InputBox(texte, QStringLiteral("Tarvik"), QString()); }},
    };
    for (const auto& b : boites) {
        const auto vues = etiquettesDeLaBoite(b.second);
        bool vu = false;
        for (const auto& [texteVu, format] : vues) {
            if (texteVu == texte) {
                vu = true;
                EXPECT_EQ(format, Qt::PlainText) << b.first;
            }
        }
        EXPECT_TRUE(vu) << b.first << ": the text is shown whole";
    }
}

} // namespace
