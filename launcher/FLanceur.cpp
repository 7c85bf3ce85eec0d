#include "launcher/FLanceur.h"

#include "launcher/Reglages.h"
#include "launcher/basMain.h"

#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

namespace bremolin {

namespace {

// The design is in twips, 15 to a pixel.
QRect Twips(int gauche, int haut, int largeur, int hauteur)
{
    return QRect(gauche / 15, haut / 15, largeur / 15, hauteur / 15);
}

// Colours of the design are &H00BBGGRR values.
QColor CouleurBGR(quint32 bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

const QColor kGrisClair = CouleurBGR(0xC0C0C0);

void Colorer(QWidget* w, const QColor& texte, const QColor& fond)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, texte);
    p.setColor(QPalette::Window, fond);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// "MS Sans Serif" 12-point bold, on the sans fonts of this desktop.
QFont PoliceMessages()
{
    QFont police;
    police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arial")});
    police.setStyleHint(QFont::SansSerif);
    police.setPointSize(12);
    police.setBold(true);
    return police;
}

QLabel* Message(QWidget* conteneur, const QString& texte, const QRect& place, quint32 couleur)
{
    auto* label = new QLabel(conteneur);
    label->setTextFormat(Qt::PlainText);
    label->setText(texte);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(PoliceMessages());
    Colorer(label, CouleurBGR(couleur), kGrisClair);
    return label;
}

QLabel* LabelCache(QWidget* conteneur, const QRect& place)
{
    auto* label = new QLabel(conteneur);
    // It may carry an address from the environment.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->hide();
    return label;
}

} // namespace

FLanceur::FLanceur(Demarreur demarreur, const QString& cheminLogo)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), demarreur_(std::move(demarreur))
{
    Form_Initialize(cheminLogo);
}

void FLanceur::Form_Initialize(const QString& cheminLogo)
{
    const Echec echec = Charger(cheminLogo);
    if (!echec.ok()) {
        SignalerEchec(echec);
        Terminer(1);
        return;
    }
    // The ten seconds run from here.
    Timer1->start(10000);
    LVersion->setText(gVersion);
}

// Builds the window and its controls from the design, then runs Form_Load. A logo that cannot
// be read stands for a broken installation, reported as the unexpected internal failure.
Echec FLanceur::Charger(const QString& cheminLogo)
{
    QSvgRenderer dessin(cheminLogo);
    if (!dessin.isValid())
        return EchecNumero(kErreurInattendue);

    setWindowTitle(QString());
    setWindowIcon(QIcon(QStringLiteral(":/launcher/icone.svg")));
    setFixedSize(Twips(0, 0, 6630, 3375).size());
    Colorer(this, Qt::black, kGrisClair);
    if (QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(Twips(120, 120, 6375, 3135));
    Picture1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Colorer(Picture1, Qt::black, kGrisClair);

    QPixmap logo(dessin.defaultSize());
    logo.fill(kGrisClair);
    {
        QPainter peintre(&logo);
        dessin.render(&peintre);
    }
    PLogoRVN = new QLabel(Picture1);
    PLogoRVN->setObjectName(QStringLiteral("PLogoRVN"));
    PLogoRVN->setPixmap(logo);
    PLogoRVN->setGeometry(QRect(Twips(120, 120, 0, 0).topLeft(), logo.size()));

    Label1 = Message(Picture1, QStringLiteral("Chargement en cours ..."), Twips(3120, 840, 3135, 375), 0x0000C0);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label3 = Message(Picture1, QStringLiteral("Veuillez patienter SVP ..."), Twips(3000, 2040, 3135, 375), 0xC00000);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    // Never shown: they only carry the launcher's identity.
    LProgramNom = LabelCache(Picture1, Twips(3120, 2520, 3135, 255));
    LProgramNom->setObjectName(QStringLiteral("LProgramNom"));
    Label2 = LabelCache(Picture1, Twips(3120, 240, 3135, 255));
    Label2->setObjectName(QStringLiteral("Label2"));
    LAuteur = LabelCache(Picture1, Twips(3120, 2760, 3135, 255));
    LAuteur->setObjectName(QStringLiteral("LAuteur"));
    LVersion = LabelCache(Picture1, Twips(3120, 480, 3135, 255));
    LVersion->setObjectName(QStringLiteral("LVersion"));

    Bok = new QPushButton(QStringLiteral("Ok"), Picture1);
    Bok->setObjectName(QStringLiteral("Bok"));
    Bok->setGeometry(Twips(3240, 1320, 855, 495));
    Bok->setAutoDefault(false);
    Bok->hide();
    connect(Bok, &QPushButton::clicked, this, &FLanceur::Bok_Click);

    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &FLanceur::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &FLanceur::Timer2_Timer);

    Form_Load();
    // The swap counts from the loading of the form.
    Timer2->start();
    return {};
}

void FLanceur::Form_Load()
{
    Label2->setText(gappli + QStringLiteral(".vo"));
    LAuteur->setText(AdresseMailAuteur());
}

void FLanceur::Form_Activate()
{
    LProgramNom->setText(gNomProgram);
    update();
}

void FLanceur::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

// The splash has no key handler: Escape must not close it as it would close a dialog.
void FLanceur::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A thin border in place of the missing title bar's frame.
void FLanceur::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter peintre(this);
    peintre.setPen(QColor(0x40, 0x40, 0x40));
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FLanceur::Timer2_Timer()
{
    const bool premier = !Label1->isHidden();
    Label3->setVisible(premier);
    Label1->setVisible(!premier);
}

void FLanceur::Timer1_Timer()
{
    Timer1->stop();
    Bok_Click();
}

void FLanceur::Bok_Click()
{
    const Echec echec = demarreur_(CheminProgrammePrincipal());
    if (!echec.ok()) {
        SignalerEchec(echec);
        Terminer(1);
        return;
    }
    Terminer(0);
}

// Ends the launcher at once: the timers stop and the modal splash returns to Main.
void FLanceur::Terminer(int code)
{
    termine_ = true;
    if (Timer1)
        Timer1->stop();
    if (Timer2)
        Timer2->stop();
    done(code);
}

} // namespace bremolin
