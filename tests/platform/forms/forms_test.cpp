// The form model: life cycle, close requests, modal showing, designs built into controls,
// handlers, key preview, timers and the program's end.
#include "platform/forms/Form.h"
#include "tests/support/AccesForm.h"
#include "tests/support/FinInterceptee.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// A small screen that records its events.
class FTest : public Form {
public:
    // Handlers are registered by control name in the constructor, before any load builds the
    // controls, and stay in place across unloads and reloads.
    explicit FTest(bool apercu = false) : Form(QStringLiteral("FTest")), apercu_(apercu)
    {
        surClic(QStringLiteral("BOk"), [this] { ++clicsOk; });
        // LRep is a control array, so its handler receives the index of the clicked element.
        surClic(QStringLiteral("LRep"), [this](int Index) { clicsLRep.push_back(Index); });
        surClic(QStringLiteral("PicZone"), [this] { ++clicsPicture; });
        surClic(QStringLiteral("LZone"), [this] { ++clicsZone; });
        surTimer(QStringLiteral("Timer1"), [this] { ++tics; });
        surMenu(QStringLiteral("MNU_Quitter"), [this] { ++clicsMenu; });
    }

    // Screen variables: they must survive an unload.
    int initialisations = 0, chargements = 0, activations = 0;
    int clicsOk = 0, clicsPicture = 0, clicsZone = 0, tics = 0, clicsMenu = 0;
    std::vector<int> clicsLRep;
    std::vector<int> modesQueryUnload;
    int dechargements = 0;
    int annulerQuery = 0;
    int annulerUnload = 0;
    // Runs inside QueryUnload, letting a test make nested calls while an unload is under way.
    std::function<void()> pendantQueryUnload;
    std::vector<std::pair<int, int>> touches;
    std::vector<int> caracteres;
    bool consommerTouche = false;

    void Form_Initialize() override { ++initialisations; }
    void Form_Load() override { ++chargements; }
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        modesQueryUnload.push_back(UnloadMode);
        if (pendantQueryUnload)
            pendantQueryUnload();
        // A nonzero Cancel keeps the form loaded and its window open, and Form_Unload is then not
        // reached.
        Cancel = annulerQuery;
    }
    void Form_Unload(int& Cancel) override
    {
        ++dechargements;
        // A nonzero Cancel here also keeps the form, though this call has already been counted.
        Cancel = annulerUnload;
    }
    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        touches.emplace_back(KeyCode, Shift);
        // Setting KeyCode to 0 stops the key before the control with the focus sees it.
        if (consommerTouche)
            KeyCode = 0;
    }
    void Form_KeyPress(int& KeyAscii) override { caracteres.push_back(KeyAscii); }

protected:
    Design design() const override
    {
        Design d;
        d.caption = QStringLiteral("Essai");
        d.client(6000, 4500).fond(0xC0C0C0);
        d.police = Police::Sans(12).Gras();
        // keyPreview comes from the constructor argument, so the same screen serves the tests with
        // and without key preview.
        d.keyPreview = apercu_;
        d.cadre(QStringLiteral("Frame1")).place(120, 120, 3000, 2400).texte(QStringLiteral("Réponses"))
            .police(Police::Sans(8.25));
        for (int i = 0; i < 3; ++i)
            d.label(QStringLiteral("LRep"), i).dans(QStringLiteral("Frame1")).place(120, 480 + 480 * i, 1500, 375)
                .police(Police::Mono(12)).bordure(vbFixedSingle).apparence(vbFlat).fond(vbWindowBackground)
                .couleur(vbWindowText).infobulle(QStringLiteral("Cliquez"));
        d.label(QStringLiteral("LTitre")).place(3240, 120, 2000, 255).texte(QStringLiteral("Titre"));
        // Tab order is BInactif 0, BOk 1, PicZone 2, BFin 3; with BInactif disabled the focus
        // starts on BOk and runs on to PicZone, then BFin.
        d.picture(QStringLiteral("PicZone")).place(3240, 600, 1500, 1500).ordreTab(2);
        d.label(QStringLiteral("LDedans")).dans(QStringLiteral("PicZone")).place(0, 0, 600, 255).transparent();
        // A label under a picture box: the box covers it where they overlap, whatever the order.
        d.picture(QStringLiteral("PicCouvre")).place(120, 3000, 1500, 600).bordure(vbBSNone).sansTab();
        // At 0,2880 twips with a size of 900, LZone overlaps PicCouvre, which starts at 120,3000.
        d.label(QStringLiteral("LZone")).place(0, 2880, 900, 900).transparent();
        d.bouton(QStringLiteral("BOk")).place(3240, 2400, 1335, 495).texte(QStringLiteral("&Ok")).ordreTab(1);
        d.bouton(QStringLiteral("BInactif")).place(3240, 3000, 1335, 495).texte(QStringLiteral("&Non")).ordreTab(0).inactif();
        d.bouton(QStringLiteral("BFin")).place(4680, 2400, 1200, 495).texte(QStringLiteral("&Fin")).ordreTab(3);
        // An interval of 10 is short enough for the timer test to see two ticks within its wait.
        d.timer(QStringLiteral("Timer1")).intervalle(10);
        d.menu(QStringLiteral("MNUFichier"), QStringLiteral("&Fichier"));
        d.menu(QStringLiteral("MNU_Quitter"), QStringLiteral("&Quitter"), QStringLiteral("MNUFichier"));
        d.menu(QStringLiteral("MNU_Sep"), QStringLiteral("-"), QStringLiteral("MNUFichier"));
        // MNU_Aide is hidden: it still counts among the menu's actions but cannot be clicked.
        d.menu(QStringLiteral("MNU_Aide"), QStringLiteral("&Aide"), QStringLiteral("MNUFichier")).cache();
        return d;
    }

private:
    bool apercu_;
};

} // namespace

// ---- conversions ------------------------------------------------------------------------------

TEST(Conversions, TwipsEnPixels)
{
    // Pixels are twips divided by 15 and rounded to the nearest: 7 gives 0.47 and rounds to 0, 8
    // gives 0.53 and rounds to 1, 40 gives 2.67 and rounds to 3, and negatives round the same way,
    // -8 to -1 and -7 to 0.
    const std::vector<std::pair<int, int>> cas = {
        {0, 0}, {7, 0}, {8, 1}, {15, 1}, {40, 3}, {1440, 96}, {11850, 790}, {9915, 661}, {-8, -1}, {-7, 0}};
    for (const auto& [twips, pixels] : cas)
        EXPECT_EQ(TwipsEnPixels(twips), pixels) << twips << " twips";
}

TEST(FormTest, CouleursVB)
{
    struct Cas {
        long valeur;
        QColor attendue;
    };
    const QPalette p = QGuiApplication::palette();
    // Plain values are read as 0xBBGGRR, so 0xFF is pure red and 0xC00000 is blue 192; values with
    // the 0x80000000 bit are system colours taken from the application palette, index 5 being
    // Base, 8 Text, 0xD Highlight and 0xF Button.
    const std::vector<Cas> cas = {
        {0xFF, QColor(255, 0, 0)},
        {0xC00000, QColor(0, 0, 192)},
        {0xC0C0FF, QColor(255, 192, 192)},
        {0xC0C0C0, QColor(192, 192, 192)},
        {0x800080, QColor(128, 0, 128)},
        {0xFFFF, QColor(255, 255, 0)},
        {0x0, QColor(0, 0, 0)},
        {0x80000005L, p.color(QPalette::Base)},
        {-2147483643L, p.color(QPalette::Base)},   // the same colour as a signed 32-bit value
        {0x80000008L, p.color(QPalette::Text)},
        {0x8000000DL, p.color(QPalette::Highlight)},
        {0x8000000FL, p.color(QPalette::Button)},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(couleurVB(c.valeur), c.attendue) << std::hex << c.valeur;
}

TEST(FormTest, PolicesVB)
{
    struct Cas {
        Police police;
        int pixels;
        const char* famille;
    };
    // Pixel sizes are points times 96/72, rounded: 8.25 gives 11, 9.75 gives 13, 13.5 gives 18,
    // 14.25 gives 19 and 15.75 gives 21.
    const std::vector<Cas> cas = {
        {Police::Sans(8.25), 11, "Liberation Sans"},   {Police::Sans(9.75), 13, "Liberation Sans"},
        {Police::Sans(12), 16, "Liberation Sans"},     {Police::Sans(13.5), 18, "Liberation Sans"},
        {Police::Mono(12), 16, "Liberation Mono"},     {Police::Mono(14.25), 19, "Liberation Mono"},
        {Police::Mono(15.75).Gras().Italique(), 21, "Liberation Mono"}, {Police::Sans(18), 24, "Liberation Sans"},
    };
    for (const Cas& c : cas) {
        const QFont f = policeVB(c.police);
        EXPECT_EQ(f.pixelSize(), c.pixels) << c.police.taille;
        const QFontInfo info(f);
        EXPECT_EQ(info.family(), QString::fromLatin1(c.famille));
        // QFontInfo reads back the font actually resolved, so the family check also needs the
        // Liberation fonts to be present.
        EXPECT_EQ(info.bold(), c.police.gras);
        EXPECT_EQ(info.italic(), c.police.italique);
    }
}

TEST(Conversions, CodesTouches)
{
    // Keys map to the VB codes: F2 to F4 are 113 to 115, letters and digits keep their uppercase
    // ASCII code, Return is 13, Escape 27 and Left 37.
    const std::vector<std::pair<int, int>> cas = {{Qt::Key_F2, 113}, {Qt::Key_F3, 114}, {Qt::Key_F4, 115},
                                                  {Qt::Key_A, 65},   {Qt::Key_Z, 90},   {Qt::Key_3, 51},
                                                  {Qt::Key_Return, 13}, {Qt::Key_Escape, 27}, {Qt::Key_Left, 37}};
    for (const auto& [cle, code] : cas)
        EXPECT_EQ(codeToucheVB(cle), code) << cle;
    EXPECT_EQ(masqueShiftVB(Qt::ShiftModifier | Qt::AltModifier), vbShiftMask | vbAltMask);
}

// ---- life cycle -------------------------------------------------------------------------------

TEST(FormTest, ChargementEtDechargementGardentLesVariables)
{
    FTest f;
    EXPECT_FALSE(f.estCharge());
    EXPECT_EQ(f.label(QStringLiteral("LTitre")), nullptr);

    f.Load();
    // A second Load on a loaded form runs neither Form_Initialize nor Form_Load again.
    f.Load();   // already loaded: nothing more
    ASSERT_TRUE(f.estCharge());
    EXPECT_EQ(f.initialisations, 1);
    EXPECT_EQ(f.chargements, 1);
    ASSERT_NE(f.label(QStringLiteral("LTitre")), nullptr);
    EXPECT_EQ(f.label(QStringLiteral("LTitre"))->text(), QStringLiteral("Titre"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Essai"));
    f.label(QStringLiteral("LTitre"))->setText(QStringLiteral("changé"));
    f.clicsOk = 5;

    f.Unload();
    EXPECT_FALSE(f.estCharge());
    EXPECT_EQ(f.fenetre(), nullptr);
    EXPECT_EQ(f.label(QStringLiteral("LTitre")), nullptr);
    // An Unload called from code reaches QueryUnload with the mode vbFormCode.
    EXPECT_EQ(f.modesQueryUnload, std::vector<int>{vbFormCode});
    EXPECT_EQ(f.dechargements, 1);

    // A new load starts from the design again; the object's variables stay.
    f.Load();
    // Form_Initialize runs once per object, not once per load, while Form_Load runs again on each
    // load.
    EXPECT_EQ(f.initialisations, 1);
    EXPECT_EQ(f.chargements, 2);
    EXPECT_EQ(f.clicsOk, 5);
    EXPECT_EQ(f.label(QStringLiteral("LTitre"))->text(), QStringLiteral("Titre"));
}

TEST(FormTest, DemandeDeDechargementPendantLeDechargementNeFaitRien)
{
    FTest f;
    FTest suivante;
    f.Load();
    int imbriquees = 0;
    // The quit road: its close request runs the road again, which shows the next screen and
    // asks for the unload a second time.
    f.pendantQueryUnload = [&] {
        ++imbriquees;
        suivante.Show();
        // This nested Unload and the close request come while the first unload is running and are
        // ignored: QueryUnload and Form_Unload each ran once.
        f.Unload();
        f.demanderFermeture();
    };
    f.Unload();
    EXPECT_EQ(imbriquees, 1);
    EXPECT_EQ(f.modesQueryUnload.size(), 1u);
    EXPECT_EQ(f.dechargements, 1);
    EXPECT_FALSE(f.estCharge());
    // The next screen, shown from inside the handler, stays shown after the first one is gone.
    EXPECT_TRUE(suivante.estVisible());
    EXPECT_EQ(suivante.chargements, 1);

    f.Unload();   // not loaded: nothing
    EXPECT_EQ(f.modesQueryUnload.size(), 1u);
}

TEST(FormTest, FermetureDeLaFenetrePasseParQueryUnload)
{
    FTest f;
    f.Show();
    ASSERT_TRUE(f.estVisible());

    // Cancel in QueryUnload keeps the window, then Cancel in Unload keeps it too.
    f.annulerQuery = 1;
    // Closing the window reaches QueryUnload with vbFormControlMenu; the Cancel set there stops it
    // before Form_Unload.
    f.fenetre()->close();
    EXPECT_TRUE(f.estCharge());
    EXPECT_TRUE(f.estVisible());
    EXPECT_EQ(f.modesQueryUnload, std::vector<int>{vbFormControlMenu});
    EXPECT_EQ(f.dechargements, 0);

    f.annulerQuery = 0;
    f.annulerUnload = 1;
    f.fenetre()->close();
    EXPECT_TRUE(f.estVisible());
    // Form_Unload ran once, but its Cancel kept the window.
    EXPECT_EQ(f.dechargements, 1);

    f.annulerUnload = 0;
    // A guarded pointer sees the window's deletion, which the unload only posts.
    QPointer<QWidget> fenetre = f.fenetre();
    f.fenetre()->close();
    EXPECT_FALSE(f.estCharge());
    EXPECT_EQ(f.modesQueryUnload, (std::vector<int>{vbFormControlMenu, vbFormControlMenu, vbFormControlMenu}));
    // The window goes once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fenetre.isNull());
}

TEST(FormTest, UneFenetreDechargeeQuiAttendSaDestructionPartAvecLaForm)
{
    QPointer<QWidget> premiere, seconde;
    {
        FTest f;
        f.Show();
        premiere = f.fenetre();
        f.Unload();
        // Flushing deferred deletions removes the first window; the second is left pending, so
        // only the form's own destruction can take it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(premiere.isNull());
        // Loaded again and unloaded: this window is still waiting when the form goes.
        f.Show();
        seconde = f.fenetre();
        f.Unload();
        EXPECT_FALSE(seconde.isNull());
    }
    // The window still pending when the form went out of scope is gone with it.
    EXPECT_TRUE(seconde.isNull());
}

TEST(FormTest, AltF4EstUneDemandeDeFermeture)
{
    FTest f;
    f.Show();
    // Alt+F4 is handled as a close of the window: the same mode as the close box, and with no
    // Cancel the form unloads.
    QTest::keyClick(f.fenetre(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_EQ(f.modesQueryUnload, std::vector<int>{vbFormControlMenu});
    EXPECT_FALSE(f.estCharge());
}

TEST(FormTest, ShowModalRevientQuandLaFormEstDechargee)
{
    FTest f;
    bool modaleVue = false;
    // ShowModal runs a nested event loop, so these timers fire while it waits; the first close is
    // cancelled, then a click and an Unload from code end the wait.
    QTimer::singleShot(0, [&] {
        modaleVue = f.estVisible() && f.fenetre()->isModal();
        // Closing by the close box with Cancel keeps the modal screen...
        f.annulerQuery = 1;
        f.fenetre()->close();
        QTimer::singleShot(0, [&] {
            f.annulerQuery = 0;
            essais::cliquer(f, QStringLiteral("BOk"));
            f.Unload();
        });
    });
    f.ShowModal();
    EXPECT_TRUE(modaleVue);
    EXPECT_FALSE(f.estCharge());
    EXPECT_EQ(f.clicsOk, 1);
    // Two QueryUnload calls: the cancelled close, then the final Unload from code.
    EXPECT_EQ(f.modesQueryUnload, (std::vector<int>{vbFormControlMenu, vbFormCode}));
}

TEST(FormTest, ShowModalDUneFormDejaAffichee)
{
    FTest f;
    f.Show();
    // ShowModal on an already shown form waits without loading it a second time.
    QTimer::singleShot(0, [&] { f.Unload(); });
    f.ShowModal();
    EXPECT_FALSE(f.estCharge());
    EXPECT_EQ(f.chargements, 1);
}

TEST(FormTest, ActivationALaffichage)
{
    FTest f;
    f.Load();
    EXPECT_EQ(f.activations, 0);
    f.Show();
    // Activation comes through the event loop after Show, so the test waits for it instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.activations > 0; }, 1000));
    EXPECT_EQ(f.activations, 1);
    f.Unload();
}

TEST(FormTest, ShowDUneFormReduiteLaRameneTelleQuElleEtait)
{
    // Minimised from the window manager, then shown again: back as before, normal or maximised,
    // the same window without a new loading.
    for (const Qt::WindowStates avant : {Qt::WindowStates(Qt::WindowNoState), Qt::WindowStates(Qt::WindowMaximized)}) {
        FTest f;
        f.Show();
        QWidget* fenetre = f.fenetre();
        // The minimised flag is added to the state before, so a maximised window keeps its
        // maximised bit while minimised.
        fenetre->setWindowState(avant | Qt::WindowMinimized);
        QCoreApplication::processEvents();
        ASSERT_TRUE(fenetre->isMinimized());
        f.Show();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.fenetre(), fenetre);
        EXPECT_FALSE(fenetre->isMinimized());
        // The window manager may set WindowActive, which is masked out before comparing with the
        // state before minimising.
        EXPECT_EQ(fenetre->windowState() & ~Qt::WindowActive, avant);
        EXPECT_TRUE(f.estVisible());
        EXPECT_EQ(f.chargements, 1);
    }
}

// ---- design -----------------------------------------------------------------------------------

TEST(FormTest, ControlesParNomEtIndex)
{
    FTest f;
    f.Load();
    EXPECT_EQ(f.indices(QStringLiteral("LRep")), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(f.indices(QStringLiteral("LTitre")).empty());
    // An array element must be asked for with its index; the name alone and index 3, past the
    // three elements, both give null.
    EXPECT_EQ(f.label(QStringLiteral("LRep")), nullptr);   // an array has no element without index
    EXPECT_EQ(f.label(QStringLiteral("LRep"), 3), nullptr);
    EXPECT_EQ(f.label(QStringLiteral("Inconnu")), nullptr);
    // bouton() checks the kind as well as the name, while the generic controle<QLabel> finds
    // LTitre.
    EXPECT_EQ(f.bouton(QStringLiteral("LTitre")), nullptr);   // wrong kind
    ASSERT_NE(f.controle<QLabel>(QStringLiteral("LTitre")), nullptr);
    ASSERT_NE(f.minuterie(QStringLiteral("Timer1")), nullptr);

    for (int i = 0; i < 3; ++i) {
        Etiquette* l = f.label(QStringLiteral("LRep"), i);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->parentWidget(), f.cadre(QStringLiteral("Frame1")));
        EXPECT_EQ(haut(l), 480 + 480 * i);
        // Geometry is the design's twips divided by 15, relative to Frame1: 120 gives 8, 480+480i
        // gives 32+32i, 1500 gives 100 and 375 gives 25.
        EXPECT_EQ(l->geometry(), QRect(8, 32 + 32 * i, 100, 25));
        EXPECT_EQ(l->toolTip(), QStringLiteral("Cliquez"));
        EXPECT_EQ(couleurFond(l), vbWindowBackground);
        EXPECT_EQ(l->palette().color(QPalette::Window), couleurVB(vbWindowBackground));
        EXPECT_EQ(l->font().family(), QStringLiteral("Liberation Mono"));
    }
    // A picture box's children are placed from the inside of its sunken border.
    EXPECT_EQ(f.label(QStringLiteral("LDedans"))->pos(), QPoint(2, 2));
    // The pixel position includes the two-pixel border, yet gauche reads 0 twips, as the design
    // gave.
    EXPECT_EQ(gauche(f.label(QStringLiteral("LDedans"))), 0);
    // Fonts: the window's reaches its controls, a container's its children.
    EXPECT_EQ(f.label(QStringLiteral("LTitre"))->font().pixelSize(), 16);
    EXPECT_TRUE(f.label(QStringLiteral("LTitre"))->font().bold());
    // The window's Sans 12 bold gives LTitre 16 pixels, while Frame1 has its own Sans 8.25 of 11
    // pixels.
    EXPECT_EQ(f.cadre(QStringLiteral("Frame1"))->font().pixelSize(), 11);
    // The client area of 6000 by 4500 twips is 400 by 300 pixels.
    EXPECT_EQ(f.zoneClient()->size(), QSize(400, 300));
    EXPECT_EQ(caption(f.bouton(QStringLiteral("BOk"))), QStringLiteral("&Ok"));
    EXPECT_EQ(caption(f.cadre(QStringLiteral("Frame1"))), QStringLiteral("Réponses"));
}

TEST(FormTest, RedimensionnerNeDeplaceRien)
{
    FTest f;
    f.Show();
    const QRect avant = f.bouton(QStringLiteral("BOk"))->geometry();
    const QPoint global = f.bouton(QStringLiteral("BOk"))->mapTo(f.fenetre(), QPoint(0, 0));
    // Controls keep their pixel geometry and their place in the window when it grows; only the
    // client area follows the new size, less the menu bar.
    f.fenetre()->resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.bouton(QStringLiteral("BOk"))->geometry(), avant);
    EXPECT_EQ(f.bouton(QStringLiteral("BOk"))->mapTo(f.fenetre(), QPoint(0, 0)), global);
    EXPECT_EQ(f.zoneClient()->size(), QSize(900, 700 - f.fenetre()->barreMenus()->height()));
    f.Unload();
}

TEST(FormTest, PlacesEnTwipsReluesTellesQuEcrites)
{
    FTest f;
    f.Load();
    Etiquette* l = f.label(QStringLiteral("LTitre"));
    // Steps of 40 twips are not whole pixels: 1400 twips gives 93 pixels, which times 15 is 1395,
    // so the exact read-back shows haut returns what was written rather than a value recomputed
    // from y.
    for (int t = 1440; t >= 320; t -= 40) {
        definirHaut(l, t);
        EXPECT_EQ(haut(l), t);
        EXPECT_EQ(l->y(), TwipsEnPixels(t));
    }
}

TEST(FormTest, OrdreDesTabulationsEtFocusInitial)
{
    FTest f;
    f.Show();
    // BInactif (tab 0) is disabled: the focus goes to BOk (tab 1).
    EXPECT_EQ(f.fenetre()->focusWidget(), f.bouton(QStringLiteral("BOk")));
    EXPECT_EQ(f.bouton(QStringLiteral("BOk"))->nextInFocusChain(), f.picture(QStringLiteral("PicZone")));
    EXPECT_EQ(f.picture(QStringLiteral("PicZone"))->nextInFocusChain(), f.bouton(QStringLiteral("BFin")));
    // A label takes no focus; PicCouvre, kept out of the tab order by sansTab, still takes focus
    // on a click.
    EXPECT_EQ(f.label(QStringLiteral("LTitre"))->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(f.picture(QStringLiteral("PicCouvre"))->focusPolicy(), Qt::ClickFocus);
    f.Unload();
}

// ---- events -----------------------------------------------------------------------------------

TEST(FormTest, ClicsSurLesControlesEtLesTableaux)
{
    FTest f;
    f.Show();
    EXPECT_TRUE(essais::cliquer(f, QStringLiteral("LRep"), 2));
    EXPECT_TRUE(essais::cliquer(f, QStringLiteral("LRep"), 0));
    // The helper refuses an index past the array and a disabled button, returning false without
    // running a handler.
    EXPECT_FALSE(essais::cliquer(f, QStringLiteral("LRep"), 7));
    EXPECT_FALSE(essais::cliquer(f, QStringLiteral("BInactif")));
    // A real click on a cell, through the mouse.
    QTest::mouseClick(f.label(QStringLiteral("LRep"), 1), Qt::LeftButton);
    // Clicks are recorded in order: the two from the helper, then the mouse click on element 1.
    EXPECT_EQ(f.clicsLRep, (std::vector<int>{2, 0, 1}));

    // A disabled cell takes no click, by the mouse or by the test helper.
    f.label(QStringLiteral("LRep"), 1)->setEnabled(false);
    QTest::mouseClick(f.label(QStringLiteral("LRep"), 1), Qt::LeftButton);
    EXPECT_FALSE(essais::cliquer(f, QStringLiteral("LRep"), 1));
    // Nor does a hidden one.
    f.label(QStringLiteral("LRep"), 0)->setVisible(false);
    EXPECT_FALSE(essais::cliquer(f, QStringLiteral("LRep"), 0));
    EXPECT_EQ(f.clicsLRep, (std::vector<int>{2, 0, 1}));

    // Buttons: by the mouse, and by their access key.
    QTest::mouseClick(f.bouton(QStringLiteral("BOk")), Qt::LeftButton);
    // An access key needs an active window, so the test waits for it before sending Alt+O.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.fenetre()));
    QTest::keyClick(f.fenetre(), Qt::Key_O, Qt::AltModifier);
    // An access key presses the button visibly first: the click comes a moment later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.clicsOk == 2; }, 1000));

    // The picture box lies over the label that it covers.
    QWidget* touche =
        f.zoneClient()->childAt(f.picture(QStringLiteral("PicCouvre"))->geometry().topLeft() + QPoint(5, 5));
    // PicCouvre at 120,3000 twips lies at 8,200 pixels; five pixels inside it, childAt finds the
    // picture, not LZone under it.
    EXPECT_EQ(touche, f.picture(QStringLiteral("PicCouvre")));
    // LZone sits at 0,192 pixels, so its point 2,2 lies left of PicCouvre and the label itself
    // gets the click.
    QTest::mouseClick(f.label(QStringLiteral("LZone")), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(f.clicsZone, 1);
    QTest::mouseClick(f.picture(QStringLiteral("PicZone")), Qt::LeftButton);
    EXPECT_EQ(f.clicsPicture, 1);
    f.Unload();
}

TEST(FormTest, Menus)
{
    FTest f;
    f.Show();
    QAction* quitter = f.menu(QStringLiteral("MNU_Quitter"));
    ASSERT_NE(quitter, nullptr);
    EXPECT_EQ(quitter->text(), QStringLiteral("&Quitter"));
    EXPECT_EQ(f.menu(QStringLiteral("MNUFichier"))->text(), QStringLiteral("&Fichier"));
    // A menu caption of "-" becomes a separator.
    EXPECT_TRUE(f.menu(QStringLiteral("MNU_Sep"))->isSeparator());
    EXPECT_FALSE(f.menu(QStringLiteral("MNU_Aide"))->isVisible());
    EXPECT_FALSE(essais::cliquer(f, QStringLiteral("MNU_Aide")));
    EXPECT_TRUE(essais::cliquer(f, QStringLiteral("MNU_Quitter")));
    quitter->trigger();
    // Two clicks: one through the helper, one by triggering the action.
    EXPECT_EQ(f.clicsMenu, 2);
    // The hidden MNU_Aide and the separator still count among the three actions under MNUFichier.
    EXPECT_EQ(f.menu(QStringLiteral("MNUFichier"))->menu()->actions().size(), 3);
    f.Unload();
}

TEST(FormTest, ApercuDuClavier)
{
    FTest f(true);
    f.Show();
    QWidget* focus = f.fenetre()->focusWidget();
    ASSERT_EQ(focus, f.bouton(QStringLiteral("BOk")));
    QTest::keyClick(focus, Qt::Key_F2, Qt::ShiftModifier);
    QTest::keyClick(focus, Qt::Key_A);
    // The Shift key itself comes first, as a key of its own.
    ASSERT_EQ(f.touches.size(), 3u);
    EXPECT_EQ(f.touches[0], std::make_pair(16, vbShiftMask));
    EXPECT_EQ(f.touches[1], std::make_pair(113, vbShiftMask));
    EXPECT_EQ(f.touches[2], std::make_pair(65, 0));
    // Form_KeyPress gets the character typed, lowercase 'a', while Form_KeyDown got the key code
    // 65.
    EXPECT_EQ(f.caracteres, std::vector<int>{'a'});

    // The key still reaches the control with the focus, unless the form sets KeyCode to 0.
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_EQ(f.clicsOk, 1);
    f.consommerTouche = true;
    // With consommerTouche, KeyDown still records the Space, hence five entries, but the button no
    // longer sees it and is not clicked.
    QTest::keyClick(focus, Qt::Key_Space);
    EXPECT_EQ(f.clicsOk, 1);
    EXPECT_EQ(f.touches.size(), 5u);
    f.Unload();

    // Without key preview the form sees nothing.
    FTest sans(false);
    sans.Show();
    // Without key preview, F2 on the focused control never reaches Form_KeyDown.
    QTest::keyClick(sans.fenetre()->focusWidget(), Qt::Key_F2);
    EXPECT_TRUE(sans.touches.empty());
    sans.Unload();
}

TEST(FormTest, ApercuDuClavierUneFoisParToucheQuandLeFocusRevientALaFenetre)
{
    FTest f(true);
    f.Show();
    QWidget* bouton = f.bouton(QStringLiteral("BOk"));
    // cibleClavier gives the widget that keys go to; with BOk focused it is that button.
    ASSERT_EQ(essais::cibleClavier(f), bouton);
    QTest::keyClick(essais::cibleClavier(f), Qt::Key_F2);
    ASSERT_EQ(f.touches.size(), 1u);

    // Nothing has the focus any more: the keys go to the window itself, each seen once.
    for (const QString& nom : {QStringLiteral("BOk"), QStringLiteral("BFin"), QStringLiteral("PicZone")})
        f.widget(nom)->setEnabled(false);
    ASSERT_EQ(f.fenetre()->focusWidget(), nullptr);
    ASSERT_EQ(essais::cibleClavier(f), f.fenetre());
    QTest::keyClick(essais::cibleClavier(f), Qt::Key_F2);
    QTest::keyClick(essais::cibleClavier(f), Qt::Key_F3);
    // One entry per key, even when the window itself receives it.
    ASSERT_EQ(f.touches.size(), 3u);
    EXPECT_EQ(f.touches[1].first, vbKeyF2);
    EXPECT_EQ(f.touches[2].first, vbKeyF3);

    // Back on a control: seen once again, on its way up through the frame and the window.
    f.widget(QStringLiteral("BOk"))->setEnabled(true);
    bouton->setFocus();
    QTest::keyClick(essais::cibleClavier(f), Qt::Key_F4);
    ASSERT_EQ(f.touches.size(), 4u);
    EXPECT_EQ(f.touches[3].first, vbKeyF4);
    f.Unload();
}

TEST(FormTest, LesMinuteriesSArretentAuDechargement)
{
    FTest f;
    f.Load();
    // The check after unload accepts either a deleted or a stopped timer, so a guarded pointer is
    // used.
    QPointer<Minuterie> m = f.minuterie(QStringLiteral("Timer1"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->tourne());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.tics >= 2; }, 2000));
    // declencherTimer runs the handler at once while the timer exists, and returns false once the
    // form is unloaded.
    EXPECT_TRUE(essais::declencherTimer(f, QStringLiteral("Timer1")));

    f.Unload();
    EXPECT_FALSE(m && m->tourne());
    EXPECT_FALSE(essais::declencherTimer(f, QStringLiteral("Timer1")));
}

TEST(Minuterie, IntervalEtEtat)
{
    Minuterie m;
    // tourne needs both enabled and a positive interval; a new timer is enabled but has no
    // interval.
    EXPECT_FALSE(m.tourne());   // enabled, but no interval
    m.definirInterval(250);
    EXPECT_TRUE(m.tourne());
    m.definirEnabled(false);
    EXPECT_FALSE(m.tourne());
    m.definirEnabled(true);
    m.definirInterval(0);
    EXPECT_FALSE(m.tourne());
    m.definirInterval(131070);   // beyond what a timer holds: kept at the limit, no failure
    EXPECT_EQ(m.Interval(), 65535);
    // A negative interval is kept at 0, which stops the timer.
    m.definirInterval(-5);
    EXPECT_EQ(m.Interval(), 0);
}

TEST(FormTest, FinSansEvenementDeDechargement)
{
    // fin.appels counts the ends of the program requested while it is in scope.
    FinInterceptee fin;
    FTest a, b;
    a.Show();
    b.Load();
    bool finModale = false;
    // Fin() is called from the event loop once the modal screen below is waiting.
    QTimer::singleShot(0, [&] { Fin(); });
    FTest modale;
    modale.ShowModal();   // Fin() ends the wait too
    finModale = true;
    EXPECT_TRUE(finModale);
    EXPECT_EQ(fin.appels, 1);
    // Fin unloads every form, shown, only loaded or modal, without calling QueryUnload or
    // Form_Unload.
    for (FTest* f : {&a, &b, &modale}) {
        EXPECT_FALSE(f->estCharge());
        EXPECT_TRUE(f->modesQueryUnload.empty());
        EXPECT_EQ(f->dechargements, 0);
    }
}

// ---- pictures ---------------------------------------------------------------------------------

TEST(FormTest, CopieDImageEntreBoitesEtAjustement)
{
    QPixmap rouge(32, 32);
    rouge.fill(Qt::red);
    Design d;
    // PicSource is 540 twips, 36 pixels, in the design, but ajuste resizes it to its 32-pixel
    // picture, read back as 480 twips.
    d.picture(QStringLiteral("PicSource")).place(0, 0, 540, 540).cache().ajuste().bordure(vbBSNone);
    d.picture(QStringLiteral("PicDest")).place(600, 0, 480, 480).bordure(vbBSNone).apparence(vbFlat).ajuste();
    d.image(QStringLiteral("ImaEtiree")).place(0, 600, 960, 960).etire();
    d.image(QStringLiteral("ImaNature")).place(0, 1800, 960, 960);
    class FImages : public Form {
    public:
        explicit FImages(const Design& d) : Form(QStringLiteral("FImages")) { definirDesign(d); }
    } f(d);
    f.Load();
    definirImage(f.picture(QStringLiteral("PicSource")), rouge);
    EXPECT_EQ(largeur(f.picture(QStringLiteral("PicSource"))), 480);   // sized to its picture
    copierImage(f.picture(QStringLiteral("PicDest")), f.picture(QStringLiteral("PicSource")));
    EXPECT_EQ(f.picture(QStringLiteral("PicDest"))->image().toImage(), rouge.toImage());
    copierImage(f.image(QStringLiteral("ImaEtiree")), f.picture(QStringLiteral("PicSource")));
    copierImage(f.image(QStringLiteral("ImaNature")), f.picture(QStringLiteral("PicSource")));
    // ImaEtiree stretches the image to its 960 twips, 64 pixels; ImaNature takes the image's own
    // 32 pixels.
    EXPECT_EQ(f.image(QStringLiteral("ImaEtiree"))->size(), QSize(64, 64));
    EXPECT_EQ(f.image(QStringLiteral("ImaNature"))->size(), QSize(32, 32));
    // A resource that does not exist gives a null image rather than an error.
    EXPECT_TRUE(chargerImage(QStringLiteral(":/absente.svg")).isNull());
}

// ---- drawing ----------------------------------------------------------------------------------

namespace {
// A small screen in the style of the exercise screens, to look at and to check pixel by pixel.
class FDemo : public Form {
public:
    FDemo() : Form(QStringLiteral("FDemo")) {}

protected:
    Design design() const override
    {
        Design d;
        d.caption = QStringLiteral("Démo du modèle de formulaires");
        d.client(9000, 5400).fond(0xC0C0C0).centre();
        d.cadre(QStringLiteral("Frame1")).place(120, 120, 5400, 2655)
            .texte(QStringLiteral("Votre plan d'adressage ...   ")).fond(0xC0C0C0).police(Police::Sans(12));
        const QString noms[] = {QStringLiteral("LAN-A"), QStringLiteral("LAN-B"), QStringLiteral("   WAN-Y")};
        for (int i = 0; i < 3; ++i) {
            d.label(QStringLiteral("LabLAN1"), i).dans(QStringLiteral("Frame1")).place(120, 600 + 480 * i, 1335, 255)
                .texte(noms[i]).police(Police::Mono(12).Gras()).couleur(0xC00000).fond(0xC0C0C0);
            d.label(QStringLiteral("LRep"), i).dans(QStringLiteral("Frame1")).place(1560, 600 + 480 * i, 3015, 375)
                .police(Police::Mono(12)).aligne(vbCenter).bordure(vbFixedSingle).apparence(vbFlat)
                .fond(vbWindowBackground).couleur(vbWindowText)
                .texte(i == 1 ? QStringLiteral("10.0.0.0/25") : QString());
        }
        d.label(QStringLiteral("LNberreur")).dans(QStringLiteral("Frame1")).place(4680, 600, 600, 375)
            .texte(QStringLiteral("3")).police(Police::Sans(13.5)).couleur(0xC0).fond(0xC0C0C0).aligne(vbCenter);
        d.bouton(QStringLiteral("BGenerer")).place(5760, 120, 2535, 495)
            .texte(QStringLiteral("&Générer un exercice")).police(Police::Sans(12)).ordreTab(0);
        d.bouton(QStringLiteral("BFin")).place(5760, 720, 2535, 495)
            .texte(QStringLiteral("&J'ai terminé")).police(Police::Sans(12)).inactif();
        d.picture(QStringLiteral("Pic")).place(120, 2880, 5400, 2400).fond(0xFFFFFF);
        d.label(QStringLiteral("LabR"), 0).dans(QStringLiteral("Pic")).place(120, 120, 1095, 255)
            .texte(QStringLiteral("AURILLAC")).police(Police::Sans(8.25).Gras()).couleur(vbWindowText)
            .aligne(vbCenter).transparent();
        d.label(QStringLiteral("LabPoste"), 0).dans(QStringLiteral("Pic")).place(120, 480, 1215, 255)
            .texte(QStringLiteral("126")).police(Police::Mono(12).Gras()).couleur(0xFF).aligne(vbCenter).transparent();
        d.forme(QStringLiteral("Shape1")).dans(QStringLiteral("Pic")).place(2400, 240, 1500, 900)
            .remplissage(0xFF).bord(0xC00000, 2);
        d.label(QStringLiteral("Lcommentaire")).place(5760, 1440, 3015, 1800)
            .texte(QStringLiteral("Le nombre de noeuds est indiqué en ROUGE sur le schéma."))
            .police(Police::Sans(12)).fond(0xC0C0C0);
        return d;
    }
};
} // namespace

TEST(FormTest, DessinDUnDesign)
{
    FDemo f;
    f.Show();
    const QImage img = f.zoneClient()->grab().toImage();
    QWidget* client = f.zoneClient();
    // Near the bottom-right corner nothing covers the client area, which shows its background
    // 0xC0C0C0 as grey 192.
    EXPECT_EQ(QColor(img.pixel(client->width() - 2, client->height() - 2)), QColor(192, 192, 192));
    // A flat single border is a black line around the window-coloured cell.
    Etiquette* cellule = f.label(QStringLiteral("LRep"), 0);
    const QPoint o = cellule->mapTo(client, QPoint(0, 0));
    // The cell's top-left pixel is its black border line.
    EXPECT_EQ(QColor(img.pixel(o)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(img.pixel(o + QPoint(5, 5))), couleurVB(vbWindowBackground));
    // A filled shape, its border in its own colour; transparent labels show the box under them.
    Forme* forme = f.forme(QStringLiteral("Shape1"));
    const QPoint s = forme->mapTo(client, QPoint(0, 0));
    // Fill 0xFF is red at the shape's centre, and the border 0xC00000 is blue 192 at the middle of
    // its top edge.
    EXPECT_EQ(QColor(img.pixel(s + QPoint(forme->width() / 2, forme->height() / 2))), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(s + QPoint(forme->width() / 2, 0))), QColor(0, 0, 192));
    Etiquette* poste = f.label(QStringLiteral("LabPoste"), 0);
    // Near the bottom-left of the transparent LabPoste, the white background of Pic shows through.
    EXPECT_EQ(QColor(img.pixel(poste->mapTo(client, QPoint(1, poste->height() - 2)))), QColor(255, 255, 255));
    // Red text is drawn in the node count.
    bool rouge = false;
    // The text 126 is drawn in 0xFF, red; the scan stops at the first red pixel.
    for (int x = 0; x < poste->width() && !rouge; ++x)
        for (int y = 0; y < poste->height() && !rouge; ++y)
            rouge = QColor(img.pixel(poste->mapTo(client, QPoint(x, y)))) == QColor(255, 0, 0);
    EXPECT_TRUE(rouge);

    // For a look on a real screen: TARVIK_APERCU=seconds keeps the window up that long.
    const int secondes = qEnvironmentVariableIntValue("TARVIK_APERCU");
    if (secondes > 0)
        QTest::qWait(secondes * 1000);
    f.Unload();
}

TEST(FormTest, EntreeEtEchapSurLesBoutonsParDefautEtDAnnulation)
{
    Design d;
    d.picture(QStringLiteral("Pic")).place(0, 0, 1500, 1500).ordreTab(0);
    d.bouton(QStringLiteral("BOk")).place(1600, 0, 1200, 495).texte(QStringLiteral("&Ok")).parDefaut().ordreTab(1);
    d.bouton(QStringLiteral("BAnnuler")).place(1600, 600, 1200, 495).texte(QStringLiteral("&Annuler"))
        .touchAnnulation().ordreTab(2);
    class FBoutons : public Form {
    public:
        explicit FBoutons(const Design& d) : Form(QStringLiteral("FBoutons"))
        {
            definirDesign(d);
            surClic(QStringLiteral("BOk"), [this] { clics.push_back(QStringLiteral("BOk")); });
            surClic(QStringLiteral("BAnnuler"), [this] { clics.push_back(QStringLiteral("BAnnuler")); });
        }
        std::vector<QString> clics;
    } f(d);
    f.Show();
    // Pic has tab order 0 and takes the initial focus, so Enter and Escape first go to a control
    // that is no button.
    ASSERT_EQ(f.fenetre()->focusWidget(), f.picture(QStringLiteral("Pic")));
    // From a focus that is no button, Enter runs the default button BOk and Escape the cancel
    // button BAnnuler.
    QTest::keyClick(f.picture(QStringLiteral("Pic")), Qt::Key_Return);
    QTest::keyClick(f.picture(QStringLiteral("Pic")), Qt::Key_Escape);
    // With the focus on a button, Enter runs that button.
    f.bouton(QStringLiteral("BAnnuler"))->setFocus();
    QTest::keyClick(f.bouton(QStringLiteral("BAnnuler")), Qt::Key_Return);
    // Enter on BAnnuler ran BAnnuler, not the default BOk.
    EXPECT_EQ(f.clics,
              (std::vector<QString>{QStringLiteral("BOk"), QStringLiteral("BAnnuler"), QStringLiteral("BAnnuler")}));
    f.Unload();
}
