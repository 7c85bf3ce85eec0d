#pragma once
// The form model: every screen of the program is one `Form` object for the whole run.
//
// HOW A SCREEN IS WRITTEN
//
//   class FDemo : public platform::Form {
//   public:
//       FDemo() : Form(QStringLiteral("FDemo"))
//       {
//           // Handlers are connected once, by control name; they outlive every unload.
//           surClic(QStringLiteral("BOk"), [this] { BOk_Click(); });
//           surClic(QStringLiteral("LRep"), [this](int Index) { LRep_Click(Index); });   // control array
//           surTimer(QStringLiteral("Timer1"), [this] { Timer1_Timer(); });
//           surMenu(QStringLiteral("MNU_FicQuitter"), [this] { MNU_FicQuitter_Click(); });
//       }
//       int iCompteur = 0;                   // screen variables: they survive an unload
//       Poignee<Etiquette> L_Titre{this, "L_Titre"};   // the controls the handlers use (below)
//       Tableau<Etiquette> LRep{this, "LRep"};
//
//       void Form_Load() override { L_Titre->setText(QStringLiteral(" Bonjour ")); }
//       void Form_QueryUnload(int& Cancel, int UnloadMode) override { ... }
//       void BOk_Click() { Unload(); }
//       void LRep_Click(int Index) { platform::definirCouleurFond(LRep[Index], 0xFFFF); }
//       void Timer1_Timer() { ... }
//
//   protected:
//       platform::Design design() const override    // the design table (see Design.h)
//       {
//           platform::Design d;
//           d.caption = QStringLiteral("Démo");
//           d.client(6000, 3000).fond(0xC0C0C0).centre();
//           d.bouton(QStringLiteral("BOk")).place(120, 120, 1335, 495).texte(QStringLiteral("&Ok")).ordreTab(0);
//           d.label(QStringLiteral("L_Titre")).place(1560, 120, 3015, 375);
//           for (int i = 0; i < 3; ++i)
//               d.label(QStringLiteral("LRep"), i).place(120, 720 + 480 * i, 3015, 375)
//                   .bordure(platform::vbFixedSingle);
//           d.timer(QStringLiteral("Timer1")).intervalle(1000);
//           d.menu(QStringLiteral("MNUFichier"), QStringLiteral("&Fichier"));
//           d.menu(QStringLiteral("MNU_FicQuitter"), QStringLiteral("&Quitter"), QStringLiteral("MNUFichier"));
//           return d;
//       }
//   };
//
// LIFE CYCLE
//   Load()        builds the window and its controls from design(), runs Form_Initialize() the
//                 first time, then Form_Load(). Loading a loaded form does nothing.
//   Show()        loads when needed, shows without waiting and without owner, brings forward
//                 (a minimised window is restored first).
//   ShowModal()   loads when needed, shows application-modal and returns once the form has been
//                 unloaded (a nested event loop).
//   Unload()      Form_QueryUnload(Cancel, vbFormCode), then Form_Unload(Cancel); unless Cancel,
//                 the window and controls go (timers stop at once) and the object stays. A request
//                 made while the form is already unloading does nothing.
//   The close box, Alt+F4 (with a control box) and demanderFermeture() are close requests:
//   Form_QueryUnload(Cancel, vbFormControlMenu); Cancel keeps the window.
//   Form_Activate() runs each time the window becomes the active one.
//   platform::Fin() ends the program in one step, with no unload event (tests replace what it
//   does with definirActionFin).
//
// WINDOW
//   The design gives the client area (twips), the border (vbSizable, vbFixedDialog,
//   vbFixedSingleForm, vbBSNoneForm), the control box and min/max buttons, the icon, the centring
//   and key preview. The window has a title bar when it has a border and a design caption or a
//   control box: a screen whose caption is set only at load gives a design caption too. Without
//   a control box the window manager is asked for no title bar button; without a title bar the
//   window draws its border itself (FenetreForm.h). The builder's steps are in ConstructeurForm.cpp;
//   it reaches the form through the interface of ConstructeurForm.h, the window through the one of
//   FenetreForm.h. A design fault (a control given twice, a container or a parent menu that the
//   design lacks) stops the load, naming the screen and the control, as a missing control does.
//   Caption()/definirCaption, definirIcone, Left/Top/Width/Height/Move (outer, twips), Refresh().
//   Forms are created after the QApplication and destroyed before it (or never: Fin()).
//
// CONTROLS
//   label("LRep", 2), bouton("BGenerer"), picture("Pic2W_3L"), image("ImaVisage"), cadre("Frame1"),
//   forme("Shape1"), minuterie("Timer1"), menu("MNU_Help") (a QAction), controle<QLabel>("L_Heure"),
//   or objet(nom, index): nullptr when the form is not loaded or has no such control. indices("LRep")
//   lists the elements of an array. The properties that handlers use are in Controles.h:
//   caption/definirCaption, couleurFond/definirCouleurFond, couleurTexte/definirCouleurTexte,
//   gauche/haut/deplacer... (twips), image/definirImage/copierImage; Qt's own setVisible,
//   setEnabled, setToolTip, setText work as well.
//
// TESTS
//   Tests reach a form from the outside, as a user does: QTest::mouseClick and QTest::keyClick on
//   the real widgets (fenetre(), zoneClient(), the controls). The test-support library adds a
//   user's click by control name, a timer's tick, the widget where a typed key goes and the
//   controls that a screen's handles hold (tests/support/AccesForm.h). The form itself only lists
//   what a screen's code names, to be checked against its design (poignees(),
//   nomsDesGestionnaires()).

#include "platform/forms/ConstructeurForm.h"
#include "platform/forms/Design.h"
#include "platform/forms/FenetreForm.h"

#include <QMenuBar>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QEventLoop;

namespace platform {

// UnloadMode of Form_QueryUnload.
constexpr int vbFormControlMenu = 0;   // the close box, the system menu, Alt+F4
constexpr int vbFormCode = 1;          // Unload in code

class PoigneeBase;

class Form : public QObject, private ProprietaireFenetre, private FormAConstruire {
    Q_OBJECT
public:
    explicit Form(const QString& nom, QObject* parent = nullptr);
    ~Form() override;
    const QString& nom() const { return nom_; }

    // ---- life cycle
    void Load();
    void Unload();
    void Show();
    void ShowModal();
    // A close request, as from the window's close box.
    void demanderFermeture();
    bool estCharge() const { return charge_; }
    bool estEnDechargement() const { return dechargement_; }
    bool estVisible() const;

    // ---- the window (nullptr while unloaded)
    FenetreForm* fenetre() const { return fenetre_; }
    QWidget* zoneClient() const;
    QString Caption() const;
    void definirCaption(const QString& texte);
    void definirIcone(const QPixmap& icone);
    // Outer place and size of the window, in twips.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int gaucheTwips, int hautTwips);
    // Repaints the window at once.
    void Refresh();

    // ---- controls: the screens' handlers use their handles (Poignee, Tableau below); the lookup by
    // name is for routines that take any screen, and for tests (nullptr when missing).
    QObject* objet(const QString& nom, int index = -1) const;
    template <class T>
    T* controle(const QString& nom, int index = -1) const
    {
        return qobject_cast<T*>(objet(nom, index));
    }
    QWidget* widget(const QString& nom, int index = -1) const { return controle<QWidget>(nom, index); }
    Etiquette* label(const QString& nom, int index = -1) const { return controle<Etiquette>(nom, index); }
    Bouton* bouton(const QString& nom, int index = -1) const { return controle<Bouton>(nom, index); }
    BoitePicture* picture(const QString& nom, int index = -1) const { return controle<BoitePicture>(nom, index); }
    ImageVB* image(const QString& nom, int index = -1) const { return controle<ImageVB>(nom, index); }
    Cadre* cadre(const QString& nom, int index = -1) const { return controle<Cadre>(nom, index); }
    Forme* forme(const QString& nom, int index = -1) const { return controle<Forme>(nom, index); }
    Minuterie* minuterie(const QString& nom, int index = -1) const { return controle<Minuterie>(nom, index); }
    QAction* menu(const QString& nom) const;
    // Indexes of a control array, in increasing order (empty when there is no such array).
    std::vector<int> indices(const QString& nom) const;

    // ---- handlers, connected by name once for the whole run
    void surClic(const QString& nom, std::function<void()> gestionnaire);
    void surClic(const QString& nom, std::function<void(int)> gestionnaire);
    void surTimer(const QString& nom, std::function<void()> gestionnaire);
    void surMenu(const QString& nom, std::function<void()> gestionnaire);

    // ---- what the screen's code names, to be checked against its design: the handles that the
    // screen declares (in the order of their declaration) and the names under which handlers are
    // connected (surClic, surTimer, surMenu).
    std::vector<const PoigneeBase*> poignees() const;
    QStringList nomsDesGestionnaires() const;

    // ---- events of the form, for the screens to override
    virtual void Form_Initialize() {}
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode) { (void)Cancel; (void)UnloadMode; }
    virtual void Form_Unload(int& Cancel) { (void)Cancel; }
    // With key preview: every key of the window, before the control with the focus. Setting
    // KeyCode (KeyAscii) to 0 keeps the key from the control.
    virtual void Form_KeyDown(int& KeyCode, int Shift) { (void)KeyCode; (void)Shift; }
    virtual void Form_KeyPress(int& KeyAscii) { (void)KeyAscii; }

    // Ends the form at once without any event (the program's end). Used by Fin().
    void abandonner();

protected:
    // The screen's design; by default the one given to definirDesign.
    virtual Design design() const { return design_; }
    void definirDesign(const Design& d) { design_ = d; }

private:
    // What the window asks of its form (FenetreForm.h).
    void fermetureDemandee() override;
    void fenetreActivee() override;
    bool apercuTouche(const QKeyEvent& e) override;
    // What the builder hands the form (ConstructeurForm.h).
    const QString& nomEcran() const override { return nom_; }
    ProprietaireFenetre& proprietaireFenetre() override { return *this; }
    void recevoirFenetre(FenetreForm* fenetre) override { fenetre_ = fenetre; }
    void recevoirControle(const QString& nom, int index, QObject* controle) override;
    void recevoirMinuterie(Minuterie* minuterie) override { minuteries_.emplace_back(minuterie); }
    void clic(const QString& nom, int index) override;
    void tic(const QString& nom, int index) override;

    void construire();
    void fermer(int mode);
    void detruire();
    void evenement(const std::map<QString, std::function<void(int)>>& gestionnaires, const QString& nom, int index);

    QString nom_;
    Design design_;
    bool initialise_ = false;
    bool charge_ = false;
    bool dechargement_ = false;
    QPointer<FenetreForm> fenetre_;
    std::map<std::pair<QString, int>, QPointer<QObject>> controles_;
    std::vector<QPointer<Minuterie>> minuteries_;
    std::map<QString, std::function<void(int)>> clics_;
    std::map<QString, std::function<void(int)>> tics_;
    std::vector<QEventLoop*> boucles_;
    // Unloaded windows that wait for their deferred deletion: whatever is still there goes with
    // the form.
    std::vector<QPointer<QWidget>> fenetresMortes_;
    friend class PoigneeBase;
    std::vector<PoigneeBase*> poignees_;
};

// ---- handles: the controls that a screen's handlers use -----------------------------------

// A screen declares one member per control (or control array) that its handlers use, named as
// the control, and the handlers reach the control through it:
//
//     Poignee<Etiquette> Label1{this, "Label1"};       // Label1->setText(...)
//     Tableau<BoitePicture> Picture1{this, "Picture1"};  // Picture1[2]
//
// Every handle of a screen is filled when the screen loads, as a generated UI class fills its
// members, and emptied when it unloads. A handle whose control the design lacks (or gives with
// another kind) stops the program at the load, with a message that names the screen and the
// control; so does a use while the screen is not loaded, or of an array element that does not
// exist. siCharge() reads a handle without stopping: nullptr while the screen is not loaded (or
// when the design lacks a control that the handle declares optional).
class PoigneeBase {
public:
    PoigneeBase(Form* form, const char* nom);
    virtual ~PoigneeBase();
    PoigneeBase(const PoigneeBase&) = delete;
    PoigneeBase& operator=(const PoigneeBase&) = delete;
    const QString& nom() const { return nom_; }
    // The names of every control the handle holds once loaded ("LRep(2)" for an array's element).
    virtual QStringList noms() const = 0;

protected:
    friend class Form;
    virtual void lier() = 0;
    virtual void delier() = 0;
    [[noreturn]] void arreter(const QString& raison, int index = -1) const;
    template <class T>
    T* trouver(int index) const
    {
        T* c = form_->controle<T>(nom_, index);
        if (!c)
            arreter(QStringLiteral("n'a pas de contrôle %1 de ce genre"), index);
        return c;
    }

    Form* form_;
    QString nom_;
};

// A control that only some configurations of a screen have.
constexpr bool kFacultatif = true;

template <class T>
class Poignee : public PoigneeBase {
public:
    // facultatif (kFacultatif): the design may lack the control; siCharge() is then nullptr.
    Poignee(Form* form, const char* nom, bool facultatif = false) : PoigneeBase(form, nom), facultatif_(facultatif) {}
    T* get() const
    {
        if (!controle_)
            arreter(QStringLiteral("n'est pas chargé : pas de contrôle %1"));
        return controle_;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    T* siCharge() const { return controle_; }
    QStringList noms() const override { return controle_ ? QStringList{nom_} : QStringList{}; }

protected:
    void lier() override
    {
        controle_ = facultatif_ && !form_->objet(nom_) ? nullptr : trouver<T>(-1);
    }
    void delier() override { controle_ = nullptr; }

private:
    bool facultatif_;
    T* controle_ = nullptr;
};

// A control array: every element of the design, by index.
template <class T>
class Tableau : public PoigneeBase {
public:
    using PoigneeBase::PoigneeBase;
    T* operator[](int index) const
    {
        auto it = elements_.find(index);
        if (it == elements_.end())
            arreter(elements_.empty() ? QStringLiteral("n'est pas chargé : pas de contrôle %1")
                                      : QStringLiteral("n'a pas de contrôle %1"),
                    index);
        return it->second;
    }
    // The element, or nullptr when the screen is not loaded or the array has no such index.
    T* siExiste(int index) const
    {
        auto it = elements_.find(index);
        return it == elements_.end() ? nullptr : it->second;
    }
    QStringList noms() const override
    {
        QStringList n;
        for (const auto& e : elements_)
            n << QStringLiteral("%1(%2)").arg(nom_).arg(e.first);
        return n;
    }

protected:
    void lier() override
    {
        for (int i : form_->indices(nom_))
            elements_[i] = trouver<T>(i);
        if (elements_.empty())
            arreter(QStringLiteral("n'a pas de tableau de contrôles %1"));
    }
    void delier() override { elements_.clear(); }

private:
    std::map<int, T*> elements_;
};

// ---- the program's end ----------------------------------------------------------------------

// Ends the program in one step: every form goes without its unload events, every window closes,
// and the process exits (unless a test has replaced that last step).
void Fin();
// Replaces what Fin() does once the windows are gone (an empty function puts the exit back);
// returns the previous action.
std::function<void()> definirActionFin(std::function<void()> action);

} // namespace platform
