#include "platform/forms/Form.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// Brings a shown window forward: a minimised one is restored first (maximised again when it was),
// since neither raising nor activating brings it back. The offscreen platform of the tests cannot
// raise a window and says so at every call.
void monter(QWidget* fenetre)
{
    if (fenetre->windowState() & Qt::WindowMinimized)
        fenetre->setWindowState(fenetre->windowState() & ~Qt::WindowMinimized);
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        fenetre->raise();
    fenetre->activateWindow();
}

std::vector<Form*>& formsExistantes()
{
    static std::vector<Form*> liste;
    return liste;
}

std::function<void()>& actionFin()
{
    static std::function<void()> action;
    return action;
}

} // namespace

// ---- form -----------------------------------------------------------------------------------

Form::Form(const QString& nom, QObject* parent) : QObject(parent), nom_(nom)
{
    setObjectName(nom);
    formsExistantes().push_back(this);
}

Form::~Form()
{
    auto& liste = formsExistantes();
    liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
    // Widgets cannot outlive the application: past it, the process is ending anyway.
    if (!QCoreApplication::instance())
        return;
    abandonner();
    for (auto& f : fenetresMortes_)
        delete f.data();
}

void Form::Load()
{
    if (charge_)
        return;
    construire();
    for (PoigneeBase* p : poignees_)
        p->lier();
    charge_ = true;
    if (!initialise_) {
        initialise_ = true;
        Form_Initialize();
    }
    if (charge_)
        Form_Load();
}

void Form::construire()
{
    controles_.clear();
    minuteries_.clear();
    construireForm(*this, design());
}

void Form::Unload()
{
    fermer(vbFormCode);
}

void Form::demanderFermeture()
{
    fermer(vbFormControlMenu);
}

void Form::fermetureDemandee()
{
    demanderFermeture();
}

void Form::fermer(int mode)
{
    if (!charge_ || dechargement_)
        return;
    dechargement_ = true;
    int Cancel = 0;
    Form_QueryUnload(Cancel, mode);
    if (Cancel == 0 && charge_)
        Form_Unload(Cancel);
    dechargement_ = false;
    if (Cancel == 0 && charge_)
        detruire();
}

void Form::detruire()
{
    charge_ = false;
    for (auto& m : minuteries_) {
        if (m)
            m->arreter();
    }
    minuteries_.clear();
    for (PoigneeBase* p : poignees_)
        p->delier();
    controles_.clear();
    if (FenetreForm* f = fenetre_) {
        fenetre_ = nullptr;
        f->detacher();
        f->hide();
        // Deferred: the unload may come from a handler of one of the window's own controls.
        f->deleteLater();
        // Those that the event loop has deleted since are forgotten.
        fenetresMortes_.erase(std::remove_if(fenetresMortes_.begin(), fenetresMortes_.end(),
                                             [](const QPointer<QWidget>& w) { return w.isNull(); }),
                              fenetresMortes_.end());
        fenetresMortes_.push_back(f);
    }
    for (QEventLoop* boucle : boucles_)
        boucle->quit();
}

void Form::abandonner()
{
    if (!charge_)
        return;
    dechargement_ = false;
    detruire();
}

void Form::Show()
{
    Load();
    if (!charge_ || !fenetre_)
        return;
    if (!fenetre_->isVisible()) {
        fenetre_->setWindowModality(Qt::NonModal);
        fenetre_->show();
    }
    if (fenetre_)
        monter(fenetre_);
}

void Form::ShowModal()
{
    Load();
    if (!charge_ || !fenetre_)
        return;
    // A window already on screen without waiting is shown again, modal this time.
    if (fenetre_->isVisible())
        fenetre_->hide();
    fenetre_->setWindowModality(Qt::ApplicationModal);
    fenetre_->show();
    if (fenetre_)
        monter(fenetre_);
    if (!charge_)
        return;
    QEventLoop boucle;
    boucles_.push_back(&boucle);
    boucle.exec();
    boucles_.erase(std::remove(boucles_.begin(), boucles_.end(), &boucle), boucles_.end());
}

bool Form::estVisible() const
{
    return fenetre_ && fenetre_->isVisible();
}

QWidget* Form::zoneClient() const
{
    return fenetre_ ? fenetre_->client() : nullptr;
}

QString Form::Caption() const
{
    return fenetre_ ? fenetre_->windowTitle() : QString();
}

void Form::definirCaption(const QString& texte)
{
    if (fenetre_)
        fenetre_->setWindowTitle(texte);
}

void Form::definirIcone(const QPixmap& icone)
{
    if (fenetre_)
        fenetre_->setWindowIcon(QIcon(icone));
}

int Form::Left() const
{
    return fenetre_ ? PixelsEnTwips(fenetre_->frameGeometry().x()) : 0;
}

int Form::Top() const
{
    return fenetre_ ? PixelsEnTwips(fenetre_->frameGeometry().y()) : 0;
}

int Form::Width() const
{
    return fenetre_ ? PixelsEnTwips(fenetre_->frameGeometry().width()) : 0;
}

int Form::Height() const
{
    return fenetre_ ? PixelsEnTwips(fenetre_->frameGeometry().height()) : 0;
}

void Form::Move(int gaucheTwips, int hautTwips)
{
    if (fenetre_)
        fenetre_->move(TwipsEnPixels(gaucheTwips), TwipsEnPixels(hautTwips));
}

void Form::Refresh()
{
    if (fenetre_)
        fenetre_->repaint();
}

QObject* Form::objet(const QString& nom, int index) const
{
    auto it = controles_.find({nom, index});
    return it == controles_.end() ? nullptr : it->second.data();
}

QAction* Form::menu(const QString& nom) const
{
    return controle<QAction>(nom);
}

std::vector<int> Form::indices(const QString& nom) const
{
    std::vector<int> r;
    for (auto it = controles_.lower_bound({nom, 0}); it != controles_.end() && it->first.first == nom; ++it)
        r.push_back(it->first.second);
    return r;
}

void Form::surClic(const QString& nom, std::function<void()> gestionnaire)
{
    clics_[nom] = [g = std::move(gestionnaire)](int) { g(); };
}

void Form::surClic(const QString& nom, std::function<void(int)> gestionnaire)
{
    clics_[nom] = std::move(gestionnaire);
}

void Form::surTimer(const QString& nom, std::function<void()> gestionnaire)
{
    tics_[nom] = [g = std::move(gestionnaire)](int) { g(); };
}

void Form::surMenu(const QString& nom, std::function<void()> gestionnaire)
{
    surClic(nom, std::move(gestionnaire));
}

void Form::evenement(const std::map<QString, std::function<void(int)>>& gestionnaires, const QString& nom, int index)
{
    if (!charge_)
        return;
    auto it = gestionnaires.find(nom);
    if (it == gestionnaires.end())
        return;
    // A copy: the handler may connect another one under the same name.
    auto gestionnaire = it->second;
    gestionnaire(index);
}

void Form::clic(const QString& nom, int index)
{
    evenement(clics_, nom, index);
}

void Form::tic(const QString& nom, int index)
{
    evenement(tics_, nom, index);
}

void Form::recevoirControle(const QString& nom, int index, QObject* controle)
{
    controles_[{nom, index}] = controle;
}

std::vector<const PoigneeBase*> Form::poignees() const
{
    return {poignees_.begin(), poignees_.end()};
}

QStringList Form::nomsDesGestionnaires() const
{
    QStringList noms;
    for (const auto& g : clics_)
        noms << g.first;
    for (const auto& g : tics_)
        noms << g.first;
    return noms;
}

// ---- handles --------------------------------------------------------------------------------

PoigneeBase::PoigneeBase(Form* form, const char* nom) : form_(form), nom_(QString::fromLatin1(nom))
{
    form_->poignees_.push_back(this);
}

// The screen's own members go before the form: the form forgets them.
PoigneeBase::~PoigneeBase()
{
    auto& liste = form_->poignees_;
    liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
}

void PoigneeBase::arreter(const QString& raison, int index) const
{
    const QString controle = index < 0 ? nom_ : QStringLiteral("%1(%2)").arg(nom_).arg(index);
    arreterEcran(form_->nom(), raison.arg(controle));
}

// ---- what the window asks of the form -------------------------------------------------------

void Form::fenetreActivee()
{
    if (charge_ && !dechargement_)
        Form_Activate();
}

// Key preview: Form_KeyDown, then Form_KeyPress for a character; either may keep the key from
// the control by setting its code to 0.
bool Form::apercuTouche(const QKeyEvent& e)
{
    const QPointer<FenetreForm> fenetre(fenetre_);
    int code = codeToucheVB(e.key());
    if (code != 0) {
        Form_KeyDown(code, masqueShiftVB(e.modifiers()));
        // The handler may have unloaded the form: its window takes the key no further.
        if (code == 0 || !fenetre || fenetre != fenetre_)
            return true;
    }
    const QString texte = e.text();
    if (!texte.isEmpty() && texte.at(0).unicode() >= 8 && texte.at(0).unicode() < 256) {
        int ascii = texte.at(0).unicode();
        Form_KeyPress(ascii);
        if (ascii == 0)
            return true;
    }
    return false;
}

// ---- end of the program ---------------------------------------------------------------------

void Fin()
{
    const std::vector<Form*> forms = formsExistantes();
    for (Form* f : forms)
        f->abandonner();
    // Message boxes and any other window go too, without asking.
    if (qApp) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->hide();
        }
    }
    if (actionFin()) {
        actionFin()();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

std::function<void()> definirActionFin(std::function<void()> action)
{
    std::function<void()> precedente = std::move(actionFin());
    actionFin() = std::move(action);
    return precedente;
}

} // namespace platform
