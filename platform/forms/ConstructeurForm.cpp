// The builder of the form model: a screen's design turned into its window and controls at every
// load, one named step per rule.
#include "platform/forms/ConstructeurForm.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <climits>

namespace platform {

namespace {

QString nomObjet(const QString& nom, int index)
{
    return index < 0 ? nom : QStringLiteral("%1(%2)").arg(nom).arg(index);
}

bool estConteneur(QObject* o)
{
    return qobject_cast<BoitePicture*>(o) || qobject_cast<Cadre*>(o);
}

// Labels, images and shapes are drawn on their container: windowed controls lie over them.
bool estLeger(Genre g)
{
    return g == Genre::Label || g == Genre::Image || g == Genre::Shape;
}

class ConstructeurForm {
public:
    ConstructeurForm(FormAConstruire& form, const Design& d) : form_(form), d_(d) {}

    void construire()
    {
        creerFenetre();
        creerControles();
        poserBordures();
        placerDansConteneurs();
        brancherEvenements();
        appliquerProprietes();
        empiler();
        ordonnerFocus();
        construireMenus();
        dimensionner();
    }

private:
    struct Ligne {
        const Controle* c;
        QObject* o;
    };

    // The window: flags and decorations, caption, icon, and the client area's font and colours.
    void creerFenetre()
    {
        fenetre_ = new FenetreForm(&form_.proprietaireFenetre(), d_);
        fenetre_->setObjectName(form_.nomEcran());
        fenetre_->setWindowTitle(d_.caption);
        if (!d_.icon.isEmpty())
            fenetre_->setWindowIcon(QIcon(chargerImage(d_.icon)));
        QWidget* client = fenetre_->client();
        client->setFont(policeVB(d_.police));
        definirCouleurFond(client, d_.backColor);
        definirCouleurTexte(client, d_.foreColor);
        form_.recevoirFenetre(fenetre_);
    }

    // A control or a menu, under a name and an index that no other has.
    void nommer(const QString& nom, int index, QObject* o)
    {
        if (!objets_.emplace(std::make_pair(nom, index), o).second)
            arreterEcran(form_.nomEcran(), QStringLiteral("a deux contrôles %1").arg(nomObjet(nom, index)));
        form_.recevoirControle(nom, index, o);
    }

    // One object per row, known by its name and index.
    void creerControles()
    {
        QWidget* client = fenetre_->client();
        lignes_.reserve(d_.controles.size());
        for (const Controle& c : d_.controles) {
            QObject* o = nullptr;
            switch (c.genre) {
            case Genre::Label: o = new Etiquette(client); break;
            case Genre::CommandButton: o = new Bouton(client); break;
            case Genre::PictureBox: o = new BoitePicture(client); break;
            case Genre::Image: o = new ImageVB(client); break;
            case Genre::Frame: o = new Cadre(client); break;
            case Genre::Shape: o = new Forme(client); break;
            case Genre::Timer: o = new Minuterie(fenetre_); break;
            }
            o->setObjectName(nomObjet(c.nom, c.index));
            nommer(c.nom, c.index, o);
            lignes_.push_back({&c, o});
        }
    }

    // Borders before places: a picture box's border moves its children.
    void poserBordures()
    {
        for (const Ligne& l : lignes_) {
            if (auto* e = qobject_cast<Etiquette*>(l.o))
                e->definirBordure(l.c->borderStyle, l.c->appearance);
            else if (auto* p = qobject_cast<BoitePicture*>(l.o))
                p->definirBordure(l.c->borderStyle, l.c->appearance);
            else if (auto* cadre = qobject_cast<Cadre*>(l.o))
                cadre->bordure = l.c->borderStyle;
            else if (auto* i = qobject_cast<ImageVB*>(l.o))
                i->bordure = l.c->borderStyle;
        }
    }

    // Each control in its container (a picture box or a frame), at its place in twips.
    void placerDansConteneurs()
    {
        for (const Ligne& l : lignes_) {
            auto* w = qobject_cast<QWidget*>(l.o);
            if (!w)
                continue;
            if (!l.c->conteneur.isEmpty()) {
                auto it = objets_.find({l.c->conteneur, l.c->conteneurIndex});
                QObject* conteneur = it == objets_.end() ? nullptr : it->second;
                if (!conteneur || !estConteneur(conteneur) || conteneur == w)
                    arreterEcran(form_.nomEcran(), QStringLiteral("n'a pas de conteneur %1 pour le contrôle %2")
                                                       .arg(nomObjet(l.c->conteneur, l.c->conteneurIndex), w->objectName()));
                w->setParent(static_cast<QWidget*>(conteneur));
            }
            deplacer(w, l.c->left, l.c->top, l.c->width, l.c->height);
        }
    }

    // Timers tick into their handlers; buttons click into theirs; every other control but a
    // shape takes clicks.
    // The window is the connections' context: the form deletes each of its windows before it goes.
    void brancherEvenements()
    {
        FormAConstruire* form = &form_;
        for (const Ligne& l : lignes_) {
            const QString nom = l.c->nom;
            const int index = l.c->index;
            if (auto* m = qobject_cast<Minuterie*>(l.o)) {
                QObject::connect(m, &Minuterie::tic, fenetre_, [form, nom, index] { form->tic(nom, index); });
                form_.recevoirMinuterie(m);
            } else if (auto* b = qobject_cast<Bouton*>(l.o)) {
                QObject::connect(b, &QPushButton::clicked, fenetre_, [form, nom, index] { form->clic(nom, index); });
            } else if (l.c->genre != Genre::Shape) {
                auto* detecteur = new DetecteurClic(static_cast<QWidget*>(l.o));
                QObject::connect(detecteur, &DetecteurClic::clic, fenetre_, [form, nom, index] { form->clic(nom, index); });
            }
        }
    }

    // The other properties of each row, common ones first, then those of its kind.
    void appliquerProprietes()
    {
        for (const Ligne& l : lignes_) {
            const Controle& c = *l.c;
            if (auto* m = qobject_cast<Minuterie*>(l.o)) {
                m->definirEnabled(c.enabled);
                m->definirInterval(c.interval);
                continue;
            }
            auto* w = static_cast<QWidget*>(l.o);
            if (c.font)
                definirPolice(w, *c.font);
            definirCouleurFond(w, c.backColor);
            definirCouleurTexte(w, c.foreColor);
            if (!c.toolTip.isEmpty())
                w->setToolTip(c.toolTip);
            w->setEnabled(c.enabled);
            w->setVisible(c.visible);
            const QPixmap pm = c.picture.isEmpty() ? QPixmap() : image(c.picture);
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
    }

    // Within a container, labels, images and shapes under the windowed controls, each group in
    // the order of the table.
    void empiler()
    {
        for (bool leger : {true, false}) {
            for (const Ligne& l : lignes_) {
                if (auto* w = qobject_cast<QWidget*>(l.o); w && estLeger(l.c->genre) == leger)
                    w->raise();
            }
        }
    }

    // The controls that take the focus, by tab index, then in the order of the table; the first
    // one enabled and visible has it.
    void ordonnerFocus()
    {
        std::vector<std::pair<const Controle*, QWidget*>> focus;
        for (const Ligne& l : lignes_) {
            auto* w = qobject_cast<QWidget*>(l.o);
            if (!w || (l.c->genre != Genre::CommandButton && l.c->genre != Genre::PictureBox))
                continue;
            if (!l.c->tabStop) {
                w->setFocusPolicy(Qt::ClickFocus);
                continue;
            }
            focus.emplace_back(l.c, w);
        }
        std::stable_sort(focus.begin(), focus.end(), [](const auto& a, const auto& b) {
            const int ia = a.first->tabIndex < 0 ? INT_MAX : a.first->tabIndex;
            const int ib = b.first->tabIndex < 0 ? INT_MAX : b.first->tabIndex;
            return ia < ib;
        });
        for (size_t i = 1; i < focus.size(); ++i)
            QWidget::setTabOrder(focus[i - 1].second, focus[i].second);
        for (const auto& p : focus) {
            if (p.first->enabled && p.first->visible) {
                p.second->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }

    // The menu bar: menus, items, sub-menus and separators, in the order of the table.
    void construireMenus()
    {
        if (d_.menus.empty())
            return;
        QMenuBar* barre = fenetre_->barreMenus();
        std::map<QString, QMenu*> sousMenus;
        auto estParent = [this](const QString& nom) {
            return std::any_of(d_.menus.begin(), d_.menus.end(), [&nom](const EntreeMenu& m) { return m.parent == nom; });
        };
        FormAConstruire* form = &form_;
        for (const EntreeMenu& m : d_.menus) {
            QAction* action = nullptr;
            QMenu* parent = nullptr;
            if (!m.parent.isEmpty()) {
                auto it = sousMenus.find(m.parent);
                if (it == sousMenus.end())
                    arreterEcran(form_.nomEcran(), QStringLiteral("n'a pas de menu %1 pour le menu %2").arg(m.parent, m.nom));
                parent = it->second;
            }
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
                QObject::connect(action, &QAction::triggered, fenetre_, [form, nom] { form->clic(nom, -1); });
            }
            action->setObjectName(m.nom);
            action->setVisible(m.visible);
            action->setEnabled(m.enabled);
            nommer(m.nom, -1, action);
        }
    }

    // The client area of the design, under the menu bar and inside the border the window draws;
    // only a sizable window can be resized, which moves nothing. Centred when the design says so.
    void dimensionner()
    {
        const QSize taille = fenetre_->tailleExterieure(d_.clientWidth, d_.clientHeight);
        fenetre_->resize(taille);
        fenetre_->disposer();
        if (d_.borderStyle != vbSizable)
            fenetre_->setFixedSize(taille);
        if (d_.centreEcran) {
            if (QScreen* ecran = QGuiApplication::primaryScreen()) {
                const QRect g = ecran->geometry();
                fenetre_->move(g.x() + (g.width() - taille.width()) / 2, g.y() + (g.height() - taille.height()) / 2);
            }
        }
    }

    // Each picture file is read once per load.
    QPixmap image(const QString& chemin)
    {
        auto it = images_.find(chemin);
        if (it == images_.end())
            it = images_.emplace(chemin, chargerImage(chemin)).first;
        return it->second;
    }

    FormAConstruire& form_;
    const Design& d_;
    FenetreForm* fenetre_ = nullptr;
    std::vector<Ligne> lignes_;
    // Every control and menu made so far, by name and index.
    std::map<std::pair<QString, int>, QObject*> objets_;
    std::map<QString, QPixmap> images_;
};

} // namespace

void construireForm(FormAConstruire& form, const Design& d)
{
    ConstructeurForm(form, d).construire();
}

void arreterEcran(const QString& ecran, const QString& faute)
{
    const QString message = QStringLiteral("L'écran %1 %2").arg(ecran, faute);
    // A fault of the program itself, found at once rather than as a crash at a later click.
    qFatal("%s", qUtf8Printable(message));
}

} // namespace platform
