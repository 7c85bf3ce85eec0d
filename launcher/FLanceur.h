#pragma once
// The launcher's splash: a grey window without title bar, the logo and two messages that take
// turns every second; ten seconds after it was created it starts the main program and ends the
// launcher.

#include "launcher/Echec.h"

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace bremolin {

// Starts the program at the given absolute path; DemarrerProgramme for real.
using Demarreur = std::function<Echec(const QString& chemin)>;

class FLanceur : public QDialog {
    Q_OBJECT
public:
    // Runs Form_Initialize. cheminLogo is the logo's picture (a test may name a missing one).
    explicit FLanceur(Demarreur demarreur = DemarrerProgramme,
                      const QString& cheminLogo = QStringLiteral(":/launcher/logo.svg"));

    // Swaps the two messages.
    void Timer2_Timer();
    // Ten seconds are over: starts the main program.
    void Timer1_Timer();
    // Starts the main program and ends the launcher; on a failure, its message first.
    void Bok_Click();

    // True once the launcher has ended (result(): 0 when the main program was started).
    bool termine() const { return termine_; }

    // Controls, by their design names.
    QFrame* Picture1 = nullptr;
    QLabel* PLogoRVN = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* LProgramNom = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LAuteur = nullptr;
    QLabel* LVersion = nullptr;
    QPushButton* Bok = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Initialize(const QString& cheminLogo);
    Echec Charger(const QString& cheminLogo);
    void Form_Load();
    void Form_Activate();
    void Terminer(int code);

    Demarreur demarreur_;
    bool termine_ = false;
};

} // namespace bremolin
