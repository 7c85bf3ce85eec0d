/*
 * Runs forms described by a Design table. Load builds a FenetreForm window and its controls from
 * design() in passes, then calls the Form_Initialize and Form_Load hooks; Show and ShowModal
 * display the window, ShowModal inside a nested event loop. Controls are found by name and index
 * in controles_, and clicks, timer tics and menu items go through evenement to handlers registered
 * by name. Closing goes through fermer, which asks Form_QueryUnload and Form_Unload before
 * detruire tears the window down and quits any modal loop. A registry of live forms lets Fin end
 * them all before the process exits or an installed end action runs.
 */
#include "platform/Form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QtDebug>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The offscreen platform of the tests cannot raise a window and says so at every call.
void monter(QWidget* fenetre)
{
    // Only the raise is skipped offscreen; activateWindow runs on every platform.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        fenetre->raise();
    fenetre->activateWindow();
}

std::vector<Form*>& formsExistantes()
{
    // Every constructed Form, in order of creation; each destructor removes its own entry.
    static std::vector<Form*> liste;
    return liste;
}

std::function<void()>& actionFin()
{
    // Empty unless definirActionFin installed one; Fin then runs it instead of ending the process.
    static std::function<void()> action;
    return action;
}

// Key preview: the form sees each key of its window before the control that has the focus. An
// event filter on the application sees the key at every step of its way up to the window, so
// only its first step (the widget that received it) is handed to the form.
class FiltreClavier : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only key presses that reach widgets are looked at; every other event passes untouched.
        if (e->type() != QEvent::KeyPress || !o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        auto* fenetre = qobject_cast<FenetreForm*>(w->window());
        // Forms without key preview get no key events from this filter.
        if (!fenetre || !fenetre->form() || !fenetre->form()->apercuClavier())
            return false;
        // The same QKeyEvent object arrives again at each parent while it propagates; a repeat at
        // an ancestor of the widget that first got it is let through without calling the form
        // twice.
        if (e == dernier_ && premier_ && premier_ != w && w->isAncestorOf(premier_))
            return false;
        dernier_ = e;
        premier_ = w;
        Form* form = fenetre->form();
        QPointer<FenetreForm> garde(fenetre);
        auto* ke = static_cast<QKeyEvent*>(e);
        // Keys that codeToucheVB gives no code for skip Form_KeyDown and go straight to the
        // character step.
        int code = codeToucheVB(ke->key());
        if (code != 0) {
            form->Form_KeyDown(code, masqueShiftVB(ke->modifiers()));
            // The key stops here when the code reads zero after the handler, or when the handler
            // ended the form and its window is gone or detached.
            if (code == 0 || !garde || !garde->form())
                return true;
        }
        const QString texte = ke->text();
        // Only characters from 8 to 255 reach Form_KeyPress; an empty text, as for a bare
        // modifier, or a wider character skips it.
        if (!texte.isEmpty() && texte.at(0).unicode() >= 8 && texte.at(0).unicode() < 256) {
            int ascii = texte.at(0).unicode();
            form->Form_KeyPress(ascii);
            // Zero after Form_KeyPress swallows the key; any other value lets it go on to the
            // control.
            if (ascii == 0)
                return true;
        }
        return false;
    }

private:
    const QEvent* dernier_ = nullptr;
    QPointer<QWidget> premier_;
};

void installerFiltreClavier()
{
    static FiltreClavier* filtre = nullptr;
    // Built once per run, and only once an application exists; a call made before that leaves the
    // job to the next call. Its parent is the application, so it goes away with it.
    if (!filtre && qApp) {
        filtre = new FiltreClavier;
        filtre->setParent(qApp);
        qApp->installEventFilter(filtre);
    }
}

QString nomObjet(const QString& nom, int index)
{
    // Index -1 gives the plain name; index 3 with the name "Cmd" gives "Cmd(3)".
    return index < 0 ? nom : QStringLiteral("%1(%2)").arg(nom).arg(index);
}

bool estConteneur(QObject* o)
{
    // Only picture boxes and frames may hold other controls.
    return qobject_cast<BoitePicture*>(o) || qobject_cast<Cadre*>(o);
}

// Labels, images and shapes are drawn on their container: windowed controls lie over them.
bool estLeger(Genre g)
{
    return g == Genre::Label || g == Genre::Image || g == Genre::Shape;
}

} // namespace

// ---- window ---------------------------------------------------------------------------------

FenetreForm::FenetreForm(Form* form, bool controleFermeture)
    : QWidget(nullptr), form_(form), controleFermeture_(controleFermeture), client_(new QWidget(this))
{
    client_->setObjectName(QStringLiteral("client"));
    client_->setAutoFillBackground(true);
}

QMenuBar* FenetreForm::barreMenus()
{
    if (!barre_) {
        barre_ = new QMenuBar(this);
        // Kept inside the window so that disposer can lay it out above the client area.
        barre_->setNativeMenuBar(false);
        disposer();
    }
    return barre_;
}

void FenetreForm::disposer()
{
    // The bar takes its preferred height at the top; the client area gets the rest, and its height
    // never goes below zero.
    const int hb = barre_ ? barre_->sizeHint().height() : 0;
    if (barre_)
        barre_->setGeometry(0, 0, width(), hb);
    client_->setGeometry(0, hb, width(), std::max(0, height() - hb));
}

void FenetreForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    disposer();
}

void FenetreForm::closeEvent(QCloseEvent* e)
{
    // A window detached from its form closes like any widget.
    if (!form_) {
        e->accept();
        return;
    }
    // The form decides, and destroys the window itself when it agrees.
    e->ignore();
    form_->demanderFermeture();
}

bool FenetreForm::event(QEvent* e)
{
    // The base handling runs first, so Form_Activate runs after Qt has handled the activation.
    const bool r = QWidget::event(e);
    if (e->type() == QEvent::WindowActivate && form_)
        form_->activation();
    return r;
}

void FenetreForm::keyPressEvent(QKeyEvent* e)
{
    if (!form_) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Alt+F4 is consumed in every case; it asks the form to close only when the window has a close
    // control.
    if (e->key() == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
        if (controleFermeture_)
            form_->demanderFermeture();
        return;
    }
    // Enter runs the button that has the focus, else the default button; Escape the cancel button.
    const bool entree = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (entree || e->key() == Qt::Key_Escape) {
        // A focused push button takes Enter only; Escape never clicks it and looks for the cancel
        // button instead.
        if (auto* b = qobject_cast<QPushButton*>(focusWidget()); b && entree) {
            b->click();
            return;
        }
        // The first enabled, visible button flagged as default or cancel, in findChildren order,
        // wins; when none matches, the key goes to the base handler.
        for (auto* b : client_->findChildren<Bouton*>()) {
            if ((entree ? b->estParDefaut : b->estAnnulation) && b->isEnabled() && b->isVisible()) {
                b->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(e);
}

// ---- form -----------------------------------------------------------------------------------

Form::Form(const QString& nom, QObject* parent) : QObject(parent), nom_(nom)
{
    setObjectName(nom);
    // Registered for Fin from construction, whether or not the form is ever loaded.
    formsExistantes().push_back(this);
}

Form::~Form()
{
    auto& liste = formsExistantes();
    liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
    // Widgets cannot outlive the application: past it, the process is ending anyway.
    if (!QCoreApplication::instance())
        return;
    // Tears the window down without running the unload events.
    abandonner();
    // Windows left by detruire are deleted here if their deferred deletion has not run.
    for (auto& f : fenetresMortes_)
        delete f.data();
}

void Form::Load()
{
    // A second Load on a form that is already loaded does nothing.
    if (charge_)
        return;
    construire();
    // Set before the hooks run, so that they can unload the form.
    charge_ = true;
    // Form_Initialize runs once per object, even when the form is later unloaded and loaded again.
    if (!initialise_) {
        initialise_ = true;
        Form_Initialize();
    }
    // Checked again: if Form_Initialize unloaded the form, Form_Load is skipped.
    if (charge_)
        Form_Load();
}

void Form::Unload()
{
    fermer(vbFormCode);
}

void Form::demanderFermeture()
{
    fermer(vbFormControlMenu);
}

void Form::fermer(int mode)
{
    // Stops a handler that calls Unload while an unload is already asking its hooks.
    if (!charge_ || dechargement_)
        return;
    dechargement_ = true;
    int Cancel = 0;
    // mode tells the handler why the form is closing: vbFormCode comes from Unload,
    // vbFormControlMenu from the window's close. Any nonzero Cancel keeps the form loaded.
    Form_QueryUnload(Cancel, mode);
    if (Cancel == 0 && charge_)
        Form_Unload(Cancel);
    dechargement_ = false;
    // charge_ is read again because a hook may already have ended the form through abandonner;
    // without this check detruire would run a second time.
    if (Cancel == 0 && charge_)
        detruire();
}

void Form::detruire()
{
    // Cleared first, so events that arrive during the teardown are ignored by evenement and
    // activation.
    charge_ = false;
    for (auto& m : minuteries_) {
        if (m)
            m->arreter();
    }
    minuteries_.clear();
    controles_.clear();
    if (FenetreForm* f = fenetre_) {
        fenetre_ = nullptr;
        // Detached so that later close and key events on the window no longer reach this form.
        f->detacher();
        f->hide();
        // Deferred: the unload may come from a handler of one of the window's own controls.
        f->deleteLater();
        fenetresMortes_.push_back(f);
    }
    // Each nested loop of ShowModal is quit, so every pending ShowModal call returns.
    for (QEventLoop* boucle : boucles_)
        boucle->quit();
}

void Form::abandonner()
{
    // An unloaded form has nothing to tear down.
    if (!charge_)
        return;
    // Reset so that a teardown in the middle of fermer leaves the form able to load and unload
    // again.
    dechargement_ = false;
    detruire();
}

void Form::Show()
{
    Load();
    // Load may have ended in an unload by the hooks; in that case nothing is shown.
    if (!charge_ || !fenetre_)
        return;
    if (!fenetre_->isVisible()) {
        // A hidden window shown modally earlier comes back non-modal.
        fenetre_->setWindowModality(Qt::NonModal);
        fenetre_->show();
    }
    // Read again because showing sends an activation, whose Form_Activate may unload the form.
    if (fenetre_)
        monter(fenetre_);
}

void Form::Show(int modal)
{
    // Any value other than vbModal shows the form without waiting.
    if (modal == vbModal)
        ShowModal();
    else
        Show();
}

void Form::ShowModal()
{
    Load();
    if (!charge_ || !fenetre_)
        return;
    // A window already on screen without waiting is shown again, modal this time.
    if (fenetre_->isVisible())
        fenetre_->hide();
    // Qt applies modality only when the window is shown, hence the hide just before.
    fenetre_->setWindowModality(Qt::ApplicationModal);
    fenetre_->show();
    if (fenetre_)
        monter(fenetre_);
    // A hook run during the show may have unloaded the form, and then nothing would ever quit the
    // loop.
    if (!charge_)
        return;
    QEventLoop boucle;
    boucles_.push_back(&boucle);
    // Blocks here, running events, until detruire quits the loop; nested ShowModal calls each
    // register their own loop.
    boucle.exec();
    boucles_.erase(std::remove(boucles_.begin(), boucles_.end(), &boucle), boucles_.end());
}

void Form::Hide()
{
    if (fenetre_)
        fenetre_->hide();
}

bool Form::estVisible() const
{
    // A form without a window, whether unloaded or never loaded, reads as hidden.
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
    // Measured on the frame, title bar and borders included, and given in twips; 0 when there is
    // no window.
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
    // Does nothing before Load or after an unload.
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
    // An unknown name or index, or an unloaded form, gives null.
    return it == controles_.end() ? nullptr : it->second.data();
}

QAction* Form::menu(const QString& nom) const
{
    return controle<QAction>(nom);
}

std::vector<int> Form::indices(const QString& nom) const
{
    std::vector<int> r;
    // The search starts at index 0, so entries at -1 (menus and single controls) are never listed;
    // indices come out in ascending order.
    for (auto it = controles_.lower_bound({nom, 0}); it != controles_.end() && it->first.first == nom; ++it)
        r.push_back(it->first.second);
    return r;
}

void Form::surClic(const QString& nom, std::function<void()> gestionnaire)
{
    // Stored with the same signature as indexed handlers, with the index dropped; a later call for
    // the same name replaces the earlier handler.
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
    // Menu items are clicked under their own name with index -1, so they share the click table.
    surClic(nom, std::move(gestionnaire));
}

void Form::evenement(const std::map<QString, std::function<void(int)>>& gestionnaires, const QString& nom, int index)
{
    // Ignored once the form is unloaded, for example for a tic queued before detruire.
    if (!charge_)
        return;
    auto it = gestionnaires.find(nom);
    if (it == gestionnaires.end())
        return;
    // A copy: the handler may connect another one under the same name.
    auto gestionnaire = it->second;
    gestionnaire(index);
}

void Form::evenementClic(const QString& nom, int index)
{
    evenement(clics_, nom, index);
}

bool Form::cliquer(const QString& nom, int index)
{
    QObject* o = objet(nom, index);
    if (!o)
        return false;
    if (auto* a = qobject_cast<QAction*>(o)) {
        // Hidden or disabled items are not triggered and report false.
        if (!a->isEnabled() || !a->isVisible())
            return false;
        a->trigger();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(o);
    // isVisibleTo the window, so a control counts as visible while the window itself is still
    // hidden.
    if (!w || !w->isEnabled() || !w->isVisibleTo(fenetre_))
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // Buttons go through click so that their own clicked connection runs the handler; calling
        // the handler here as well would run it twice.
        b->click();
        return true;
    }
    // Other controls have no click of their own, so the handler is called directly.
    evenementClic(nom, index);
    return true;
}

bool Form::declencherTimer(const QString& nom, int index)
{
    auto* m = minuterie(nom, index);
    // A stopped or unknown timer gives false and no tic.
    if (!m || !m->tourne())
        return false;
    // The same signal as a real tic, so the handler goes through evenement.
    emit m->tic();
    return true;
}

void Form::activation()
{
    // No Form_Activate while the form is being asked to unload or is unloaded.
    if (charge_ && !dechargement_)
        Form_Activate();
}

// ---- builder --------------------------------------------------------------------------------

void Form::construire()
{
    installerFiltreClavier();
    const Design d = design();
    apercuClavier_ = d.keyPreview;

    const bool titre = d.aBarreTitre();
    // The window gets a close control only with both a title bar and a control box; the same
    // condition decides whether Alt+F4 asks to close.
    auto* f = new FenetreForm(this, titre && d.controlBox);
    f->setObjectName(nom_);
    // The window is deleted by detruire, not by Qt when it closes.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    Qt::WindowFlags drapeaux = Qt::Window;
    if (!titre) {
        drapeaux |= Qt::FramelessWindowHint;
    } else {
        drapeaux |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (d.controlBox) {
            drapeaux |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (d.minButton)
                drapeaux |= Qt::WindowMinimizeButtonHint;
            if (d.maxButton)
                drapeaux |= Qt::WindowMaximizeButtonHint;
        }
    }
    f->setWindowFlags(drapeaux);
    f->setWindowTitle(d.caption);
    if (!d.icon.isEmpty())
        f->setWindowIcon(QIcon(chargerImage(d.icon)));

    QWidget* client = f->client();
    client->setFont(policeVB(d.police));
    definirCouleurFond(client, d.backColor);
    definirCouleurTexte(client, d.foreColor);

    fenetre_ = f;
    // The tables are emptied before they are refilled, so a reload starts from nothing.
    controles_.clear();
    minuteries_.clear();

    // Pass 1: one object per row, known by name and index.
    struct Ligne {
        const Controle* c;
        QObject* o;
    };
    std::vector<Ligne> lignes;
    lignes.reserve(d.controles.size());
    for (const Controle& c : d.controles) {
        QObject* o = nullptr;
        switch (c.genre) {
        case Genre::Label: o = new Etiquette(client); break;
        case Genre::CommandButton: o = new Bouton(client); break;
        case Genre::PictureBox: o = new BoitePicture(client); break;
        case Genre::Image: o = new ImageVB(client); break;
        case Genre::Frame: o = new Cadre(client); break;
        case Genre::Shape: o = new Forme(client); break;
        // Timers are not widgets; they hang on the window so that they go with it.
        case Genre::Timer: o = new Minuterie(f); break;
        }
        o->setObjectName(nomObjet(c.nom, c.index));
        // A duplicate name and index only gives a warning; the later row replaces the earlier one
        // in the table.
        if (controles_.count({c.nom, c.index}))
            qWarning() << "Contrôle en double dans" << nom_ << ":" << o->objectName();
        controles_[{c.nom, c.index}] = o;
        lignes.push_back({&c, o});
    }

    // Pass 2: borders first (a picture box's border moves its children), then containers and places.
    for (const Ligne& l : lignes) {
        if (auto* e = qobject_cast<Etiquette*>(l.o))
            e->definirBordure(l.c->borderStyle, l.c->appearance);
        else if (auto* p = qobject_cast<BoitePicture*>(l.o))
            p->definirBordure(l.c->borderStyle, l.c->appearance);
        else if (auto* cadre = qobject_cast<Cadre*>(l.o))
            cadre->bordure = l.c->borderStyle;
        else if (auto* i = qobject_cast<ImageVB*>(l.o))
            i->bordure = l.c->borderStyle;
    }
    for (const Ligne& l : lignes) {
        auto* w = qobject_cast<QWidget*>(l.o);
        if (!w)
            continue;
        if (!l.c->conteneur.isEmpty()) {
            QObject* conteneur = objet(l.c->conteneur, l.c->conteneurIndex);
            // A container must be a picture box or a frame and not the control itself; otherwise
            // the control stays on the client area with a warning.
            if (conteneur && estConteneur(conteneur) && conteneur != w)
                w->setParent(static_cast<QWidget*>(conteneur));
            else
                qWarning() << "Conteneur introuvable pour" << w->objectName() << ":" << l.c->conteneur;
        }
        // Placed after reparenting, so the coordinates are relative to the container.
        deplacer(w, l.c->left, l.c->top, l.c->width, l.c->height);
    }

    // Pass 3: the other properties.
    std::map<QString, QPixmap> images;
    // Each picture file is loaded once per build, however many controls name it.
    auto imageDe = [&images](const QString& chemin) {
        auto it = images.find(chemin);
        if (it == images.end())
            it = images.emplace(chemin, chargerImage(chemin)).first;
        return it->second;
    };
    for (const Ligne& l : lignes) {
        const Controle& c = *l.c;
        const QString nom = c.nom;
        const int index = c.index;
        if (auto* m = qobject_cast<Minuterie*>(l.o)) {
            m->definirEnabled(c.enabled);
            m->definirInterval(c.interval);
            connect(m, &Minuterie::tic, this, [this, nom, index] { evenement(tics_, nom, index); });
            minuteries_.push_back(m);
            continue;
        }
        auto* w = static_cast<QWidget*>(l.o);
        // Buttons report clicks through clicked and shapes take none, so neither gets a click
        // detector.
        if (c.genre != Genre::CommandButton && c.genre != Genre::Shape) {
            auto* detecteur = new DetecteurClic(w);
            connect(detecteur, &DetecteurClic::clic, this, [this, nom, index] { evenementClic(nom, index); });
        }
        if (c.font)
            definirPolice(w, *c.font);
        definirCouleurFond(w, c.backColor);
        definirCouleurTexte(w, c.foreColor);
        if (!c.toolTip.isEmpty())
            w->setToolTip(c.toolTip);
        w->setEnabled(c.enabled);
        w->setVisible(c.visible);
        const QPixmap pm = c.picture.isEmpty() ? QPixmap() : imageDe(c.picture);
        if (auto* e = qobject_cast<Etiquette*>(w)) {
            e->setText(c.caption);
            e->definirAlignement(c.alignment);
            e->definirOpaque(c.backStyle != vbTransparent);
            e->definirAjustement(c.autoSize);
        } else if (auto* b = qobject_cast<Bouton*>(w)) {
            b->setText(c.caption);
            b->estParDefaut = c.defaut;
            b->estAnnulation = c.annulation;
            if (c.graphique && !pm.isNull())
                b->definirImage(pm);
            connect(b, &QPushButton::clicked, this, [this, nom, index] { evenementClic(nom, index); });
        } else if (auto* p = qobject_cast<BoitePicture*>(w)) {
            p->definirAjustement(c.autoSize);
            if (!pm.isNull())
                p->definirImage(pm);
        } else if (auto* i = qobject_cast<ImageVB*>(w)) {
            i->definirEtirement(c.stretch);
            if (!pm.isNull())
                i->definirImage(pm);
        } else if (auto* cadre = qobject_cast<Cadre*>(w)) {
            cadre->definirTitre(c.caption);
        } else if (auto* s = qobject_cast<Forme*>(w)) {
            s->forme = c.shape;
            s->couleurBord = c.borderColor;
            s->epaisseurBord = c.borderWidth;
            s->styleRemplissage = c.fillStyle;
            s->couleurRemplissage = c.fillColor;
            s->opaque = c.backStyle != vbTransparent;
        }
    }

    // Stacking: within a container, labels, images and shapes under the windowed controls,
    // each group in the order of the table.
    for (bool leger : {true, false}) {
        // Raising in table order, light controls first and windowed ones second, puts every
        // windowed control above every light one while each group keeps its table order.
        for (const Ligne& l : lignes) {
            if (auto* w = qobject_cast<QWidget*>(l.o); w && estLeger(l.c->genre) == leger)
                w->raise();
        }
    }

    // Focus order: the controls that take the focus, by tab index, then in the order of the table.
    std::vector<std::pair<const Controle*, QWidget*>> focus;
    for (const Ligne& l : lignes) {
        auto* w = qobject_cast<QWidget*>(l.o);
        // Only buttons and picture boxes take part; without a tab stop they can still take the
        // focus by a click.
        if (!w || (l.c->genre != Genre::CommandButton && l.c->genre != Genre::PictureBox))
            continue;
        if (!l.c->tabStop) {
            w->setFocusPolicy(Qt::ClickFocus);
            continue;
        }
        focus.emplace_back(l.c, w);
    }
    std::stable_sort(focus.begin(), focus.end(), [](const auto& a, const auto& b) {
        // A negative tab index sorts last, and the stable sort keeps table order between equal
        // indexes; for example, indexes 2, -1 and 0 give the order 0, 2, -1.
        const int ia = a.first->tabIndex < 0 ? INT32_MAX : a.first->tabIndex;
        const int ib = b.first->tabIndex < 0 ? INT32_MAX : b.first->tabIndex;
        return ia < ib;
    });
    for (size_t i = 1; i < focus.size(); ++i)
        QWidget::setTabOrder(focus[i - 1].second, focus[i].second);
    for (const auto& p : focus) {
        // The first enabled, visible control in that order gets the initial focus.
        if (p.first->enabled && p.first->visible) {
            p.second->setFocus(Qt::OtherFocusReason);
            break;
        }
    }

    // Menu bar: menus, items, sub-menus and separators, in the order of the table.
    if (!d.menus.empty()) {
        QMenuBar* barre = f->barreMenus();
        std::map<QString, QMenu*> sousMenus;
        auto estParent = [&d](const QString& nom) {
            return std::any_of(d.menus.begin(), d.menus.end(), [&nom](const EntreeMenu& m) { return m.parent == nom; });
        };
        for (const EntreeMenu& m : d.menus) {
            QAction* action = nullptr;
            QMenu* parent = nullptr;
            if (!m.parent.isEmpty()) {
                auto it = sousMenus.find(m.parent);
                // Parents must come before their children in the table: a child met first is
                // skipped with a warning.
                if (it == sousMenus.end()) {
                    qWarning() << "Menu parent introuvable pour" << m.nom << ":" << m.parent;
                    continue;
                }
                parent = it->second;
            }
            // A top-level entry, or any entry that another names as its parent, becomes a menu. An
            // entry under a parent becomes a separator when its caption is "-"; otherwise it is an
            // item whose trigger runs its click handler.
            if (m.parent.isEmpty() || estParent(m.nom)) {
                QMenu* sm = parent ? parent->addMenu(m.caption) : barre->addMenu(m.caption);
                sm->setObjectName(m.nom);
                sousMenus[m.nom] = sm;
                action = sm->menuAction();
            } else if (m.caption == QLatin1String("-")) {
                action = parent->addSeparator();
            } else {
                action = parent->addAction(m.caption);
                const QString nom = m.nom;
                connect(action, &QAction::triggered, this, [this, nom] { evenementClic(nom, -1); });
            }
            action->setObjectName(m.nom);
            action->setVisible(m.visible);
            action->setEnabled(m.enabled);
            // Menus are entered at index -1, replacing any control with the same name and index.
            controles_[{m.nom, -1}] = action;
        }
    }

    // Size: the client area of the design; resizing the window later moves nothing.
    const int hb = f->aBarreMenus() ? f->barreMenus()->sizeHint().height() : 0;
    // The design gives the client area, and the menu bar's height is added to get the window's
    // size.
    const QSize taille(TwipsEnPixels(d.clientWidth), TwipsEnPixels(d.clientHeight) + hb);
    f->resize(taille);
    f->disposer();
    // Only a sizable design can be resized; the controls keep their places either way.
    if (d.borderStyle != vbSizable)
        f->setFixedSize(taille);
    if (d.centreEcran) {
        if (QScreen* ecran = QGuiApplication::primaryScreen()) {
            const QRect g = ecran->geometry();
            // Centred on the primary screen's whole geometry, not on a parent window or on the
            // available area.
            f->move(g.x() + (g.width() - taille.width()) / 2, g.y() + (g.height() - taille.height()) / 2);
        }
    }
}

// ---- end of the program ---------------------------------------------------------------------

void Fin()
{
    const std::vector<Form*> forms = formsExistantes();
    // Each loaded form is torn down without Form_QueryUnload or Form_Unload.
    for (Form* f : forms)
        f->abandonner();
    // Message boxes and any other window go too, without asking.
    if (qApp) {
        // Hidden, not closed, so no close handler runs.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                w->hide();
        }
    }
    if (actionFin()) {
        // With an end action installed, Fin runs it and then returns to its caller instead of
        // ending the process.
        actionFin()();
        return;
    }
    // _Exit flushes no stdio stream itself, so all of them are flushed first; no destructor or
    // atexit handler runs.
    std::fflush(nullptr);
    std::_Exit(0);
}

std::function<void()> definirActionFin(std::function<void()> action)
{
    // Returns the action that was in place before, so a caller can put it back.
    std::function<void()> precedente = std::move(actionFin());
    actionFin() = std::move(action);
    return precedente;
}

FinInterceptee::FinInterceptee()
{
    // Counts calls to Fin instead of ending the process; the destructor puts the earlier action
    // back.
    precedente_ = definirActionFin([this] { ++appels; });
}

FinInterceptee::~FinInterceptee()
{
    definirActionFin(std::move(precedente_));
}

} // namespace platform
