#include "platform/system/Dialogues.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

#include <utility>

namespace platform {

namespace {
Dialogues* gDialogues = nullptr;
QString gTitreProgramme;
} // namespace

QString TitreProgramme()
{
    return gTitreProgramme;
}

void DefinirTitreProgramme(const QString& titre)
{
    gTitreProgramme = titre;
}

int BoutonParDefaut(int boutons)
{
    const bool second = (boutons & 0x300) == vbDefaultButton2;
    switch (boutons & 0x7) {
    case vbYesNo:
        return second ? vbNo : vbYes;
    case vbOKCancel:
        return second ? vbCancel : vbOK;
    default:
        return vbOK;
    }
}

Dialogues& dialogues()
{
    static DialoguesQt reels;
    return gDialogues ? *gDialogues : reels;
}

Dialogues* setDialogues(Dialogues* d)
{
    return std::exchange(gDialogues, d);
}

int MsgBox(const QString& texte, int boutons, const QString& titre)
{
    return dialogues().MsgBox(texte, boutons, titre.isEmpty() ? TitreProgramme() : titre);
}

QString InputBox(const QString& invite, const QString& titre, const QString& defaut)
{
    return dialogues().InputBox(invite, titre.isEmpty() ? TitreProgramme() : titre, defaut);
}

int DialoguesQt::MsgBox(const QString& texte, int boutons, const QString& titre)
{
    QMessageBox box;
    box.setWindowTitle(titre);
    // Plain text whatever it holds: a box may show what a file, a server or the student wrote.
    box.setTextFormat(Qt::PlainText);
    box.setText(texte);
    switch (boutons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
    }
    struct Bouton {
        QPushButton* bouton;
        int reponse;
    };
    std::vector<Bouton> liste;
    auto ajoute = [&](const QString& texteBouton, QMessageBox::ButtonRole role, int reponse) {
        liste.push_back({box.addButton(texteBouton, role), reponse});
    };
    switch (boutons & 0x7) {
    case vbYesNo:
        ajoute(QStringLiteral("&Oui"), QMessageBox::YesRole, vbYes);
        ajoute(QStringLiteral("&Non"), QMessageBox::NoRole, vbNo);
        break;
    case vbOKCancel:
        ajoute(QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK);
        ajoute(QStringLiteral("Annuler"), QMessageBox::RejectRole, vbCancel);
        break;
    default:
        ajoute(QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK);
    }
    const int parDefaut = BoutonParDefaut(boutons);
    for (const auto& b : liste) {
        if (b.reponse == parDefaut)
            box.setDefaultButton(b.bouton);
    }
    // Escape closes a box with one button, or chooses its cancel or no button.
    box.setEscapeButton(liste.back().bouton);
    box.exec();
    for (const auto& b : liste) {
        if (box.clickedButton() == b.bouton)
            return b.reponse;
    }
    return (boutons & 0x7) == vbYesNo ? vbNo : (boutons & 0x7) == vbOKCancel ? vbCancel : vbOK;
}

int LargeurPourTitre(const QString& titre)
{
    // Window managers draw titles in the desktop's sans-serif font, bold, at 8 to 10 points
    // (openbox: 8): measured at 9 points, or at the program's own size when that is larger.
    QFont police(QStringLiteral("Sans Serif"));
    police.setStyleHint(QFont::SansSerif);
    police.setPointSizeF(std::max(9.0, QFontInfo(QApplication::font()).pointSizeF()));
    police.setBold(true);
    const QFontMetrics fm(police);
    // Title-bar buttons and the icon are about as wide as the bar is high.
    const int hauteurBarre = fm.height() + 8;
    return fm.horizontalAdvance(titre) + 4 * hauteurBarre + 2 * 8;
}

QString DialoguesQt::InputBox(const QString& invite, const QString& titre, const QString& defaut)
{
    QInputDialog d;
    d.setWindowTitle(titre);
    d.setLabelText(invite);
    d.setTextValue(defaut);
    d.setInputMode(QInputDialog::TextInput);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Annuler"));
    for (QLabel* etiquette : d.findChildren<QLabel*>())
        etiquette->setTextFormat(Qt::PlainText);
    // The window manager cuts a title wider than the box: the row's name and node count would go.
    // (The box fits its layout by itself: a minimum width of its own would be overridden.)
    d.adjustSize();
    d.resize(std::max(d.width(), LargeurPourTitre(titre)), d.height());
    if (d.exec() != QDialog::Accepted)
        return QString();
    return d.textValue();
}

} // namespace platform
