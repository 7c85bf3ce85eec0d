// The main menu: loading, clock and date, help entry, level buttons and the return from the
// exercise screens, the hidden zone, the about entries, and the three roads out of the program.
#include "OutilsEcrans.h"

#include "exercises/FExercice.h"
#include "exercises/engine/basVLSM.h"
#include "platform/system/Dialogues.h"
#include "platform/forms/Ecran.h"
#include "platform/system/Horloge.h"
#include "platform/system/Ouvreur.h"
#include "shell/FAuRevoir.h"
#include "shell/FPrincipal.h"
#include "shell/Images.h"
#include "shell/basvoPrincipal.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/FinInterceptee.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/OuvreurEnregistreur.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;
using shell::EcranAuRevoir;
using shell::EcranPrincipal;
using shell::FPrincipal;

namespace {

// The menu with a count of its unloads.
class FPrincipalCompte : public FPrincipal {
public:
    // Counts the calls to Form_Unload, so the quit test can check that each road unloads the menu
    // once and not twice.
    int dechargements = 0;
    // Replaces the menu's own Form_Unload without calling it, and leaves Cancel as it came.
    void Form_Unload(int& Cancel) override
    {
        (void)Cancel;
        ++dechargements;
    }
};

// Counts the top-level widgets that are visible and carry this objectName. A count of 1 shows that
// a screen is on screen once, not as a second copy.
int fenetresVisibles(const QString& nom)
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += (w->isVisible() && w->objectName() == nom) ? 1 : 0;
    return n;
}

// A user's click at a point of a container: it reaches whatever control lies on top there.
void cliquerDans(QWidget* conteneur, const QPoint& p)
{
    // childAt returns the topmost visible child at p, so a control covering that point takes the
    // click, as it would from a user. For example, the logo over the hidden zone takes the clicks
    // made on it.
    QWidget* cible = conteneur->childAt(p);
    // Where no child lies at p, the container itself takes the click.
    if (!cible)
        cible = conteneur;
    // mouseClick takes a position local to the widget it is given, so p is mapped from the
    // container into the target's coordinates.
    QTest::mouseClick(cible, Qt::LeftButton, {}, cible->mapFrom(conteneur, p));
}

void activer(platform::Form& f)
{
    QEvent e(QEvent::WindowActivate);
    // Sends WindowActivate straight to the window, so the menu's activation handling runs without
    // depending on the window system giving it focus.
    QCoreApplication::sendEvent(f.fenetre(), &e);
}

// Centred on a screen of 30000 x 15000 twips, to the pixel (a frame may come with the showing).
void expectCentre(const platform::Form& f)
{
    // The form's left edge plus half its width gives its centre. On the 30000 x 15000 twip screen
    // that the tests set, the centre lies at 15000, 7500.
    EXPECT_NEAR(f.Left() + f.Width() / 2, 15000, 45);
    EXPECT_NEAR(f.Top() + f.Height() / 2, 7500, 45);
}

// The window's icon as a picture of the size of `attendue`, in its format, for a comparison.
QImage icone(const platform::Form& f, const QImage& attendue)
{
    // QImage equality also compares format and size, so the icon is drawn at the expected size and
    // converted to the expected format before the comparison.
    return f.fenetre()->windowIcon().pixmap(attendue.size()).toImage().convertToFormat(attendue.format());
}

// EcranPrincipal() returns one menu shared by every test. SetUp therefore resets its flags and
// callbacks, and TearDown abandons it along with the screens it leads to.
class Menu : public ::testing::Test {
protected:
    void SetUp() override
    {
        basvoPrincipal::DefinirIdentite();
        basvoPrincipal::gVersion = basvoPrincipal::ConstruireVersion();
        ASSERT_TRUE(dossier.isValid());
        ancienDossier = QDir::currentPath();
        // The current directory becomes a temporary one, so the help-file test creates its file
        // there. TearDown restores the old directory.
        QDir::setCurrent(dossier.path());
        FPrincipal& m = EcranPrincipal();
        // Clears the state that earlier tests leave on the shared menu: bQuitter is set by
        // activating the menu after a return, and iClicsLogo counts the clicks on the hidden zone.
        m.bQuitter = false;
        m.iClicsLogo = 0;
        // The about box and the rising-card screen are replaced by counters, so clicks can be
        // counted and no real screen opens.
        m.ouvrirAPropos = [this] { ++aPropos; };
        m.ouvrirFEgg = [this] { ++fEgg; };
    }
    void TearDown() override
    {
        // Abandoning each shared screen keeps a screen that a failing test left loaded or shown
        // out of the next test.
        for (platform::Form* f : std::initializer_list<platform::Form*>{
                 &EcranPrincipal(), &EcranAuRevoir(), &exercices::FMoyen(), &exercices::FTresComplexe()})
            f->abandonner();
        QDir::setCurrent(ancienDossier);
        // Resets the screen size and pointer that some tests set.
        DefinirTailleEcran(0, 0);
        DefinirPointeur(vbDefault);
    }

    // As the splash leaves it: loaded, shown, active.
    FPrincipal& menuAffiche()
    {
        FPrincipal& m = EcranPrincipal();
        // Load, Show and then activation, in that order. The tests on the close box depend on the
        // activation that comes last.
        m.Load();
        m.Show();
        activer(m);
        return m;
    }

    QTemporaryDir dossier;
    QString ancienDossier;
    FinInterceptee fin;
    DialoguesScriptesEnPlace boites;
    OuvreurEnregistreurEnPlace ouvreur;
    // The clock is fixed, so the time and date labels are predictable.
    HorlogeFixeEnPlace horloge{QDateTime(QDate(2013, 10, 9), QTime(7, 5, 3))};
    int aPropos = 0;
    int fEgg = 0;
};

TEST_F(Menu, LeChargementRemplitHeureTitreDateLegendeEtIcone)
{
    DefinirTailleEcran(30000, 15000);
    FPrincipal& m = EcranPrincipal();
    m.Load();
    // Load alone fills the screen but does not show it.
    EXPECT_FALSE(m.estVisible());
    EXPECT_EQ(m.Caption(), QStringLiteral("VLSM - Variable Length Sub Mask"));
    EXPECT_EQ(m.label(QStringLiteral("L_Heure"))->text(), QStringLiteral("07:05:03"));
    EXPECT_EQ(m.label(QStringLiteral("L_Titre"))->text(), QStringLiteral("  "));
    EXPECT_EQ(m.label(QStringLiteral("L_Societe"))->text(), QString());
    EXPECT_EQ(m.label(QStringLiteral("L_Date"))->text(), QStringLiteral(" Date : 09/10/2013 "));
    EXPECT_FALSE(m.fenetre()->windowIcon().isNull());
    EXPECT_EQ(PointeurCourant(), vbDefault);
    expectCentre(m);
    EXPECT_EQ(m.zoneClient()->size(), QSize(819, 514));
}

TEST_F(Menu, LHorlogeBatTouteDeSuitePuisChaqueSeconde)
{
    FPrincipal& m = EcranPrincipal();
    m.Load();
    Minuterie* t = m.minuterie(QStringLiteral("Timer1"));
    ASSERT_TRUE(t->tourne());
    // The first interval of 1 ms makes the clock label refresh at once. The first tick then sets
    // it to 1000, one second.
    EXPECT_EQ(t->Interval(), 1);
    horloge.fixer(QDateTime(QDate(2013, 10, 9), QTime(7, 5, 4)));
    ASSERT_TRUE(essais::declencherTimer(m, QStringLiteral("Timer1")));
    EXPECT_EQ(m.label(QStringLiteral("L_Heure"))->text(), QStringLiteral("07:05:04"));
    EXPECT_EQ(t->Interval(), 1000);
}

TEST_F(Menu, LesBullesDesBoutonsDeNiveauGardentDeuxBlancsAvantPostes)
{
    FPrincipal& m = EcranPrincipal();
    m.Load();
    // The two spaces before "postes" belong to the tooltip text and are checked exactly.
    EXPECT_EQ(m.bouton(QStringLiteral("BExoSimple"))->toolTip(), QStringLiteral("3 LAN - 2 WAN - 254  postes maxi"));
    EXPECT_EQ(m.bouton(QStringLiteral("BExoMoyen"))->toolTip(), QStringLiteral("3 LAN - 2 WAN - 65534  postes maxi"));
    EXPECT_EQ(m.bouton(QStringLiteral("BTresComplexe"))->toolTip(), QStringLiteral("6 LAN - 3 WAN - 65534  postes maxi"));
    EXPECT_FALSE(m.picture(QStringLiteral("PicTresComplexe"))->image().isNull());
    EXPECT_FALSE(m.picture(QStringLiteral("Picture1"))->image().isNull());
}

TEST_F(Menu, LEntreeDAideSeulementAvecLeFichierEtElleLOuvre)
{
    FPrincipal& m = EcranPrincipal();
    m.Load();
    // Without the help file in the current directory the help entry is hidden, and cliquer reports
    // false for it.
    EXPECT_FALSE(m.menu(QStringLiteral("MNU_Help"))->isVisible());
    EXPECT_FALSE(essais::cliquer(m, QStringLiteral("MNU_Help")));
    EXPECT_TRUE(m.menu(QStringLiteral("MNUAbout"))->isVisible());
    // Unloading lets the next Load look for the help file again.
    m.Unload();

    QFile fichier(QStringLiteral("Tarvik.hlp"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.close();
    // Decided at the loading: the menu already loaded does not see the new file.
    m.Load();
    ASSERT_TRUE(m.menu(QStringLiteral("MNU_Help"))->isVisible());
    EXPECT_EQ(m.menu(QStringLiteral("MNU_Help"))->text(), QStringLiteral("&Sommaire de l'aide"));
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("MNU_Help")));
    // The recording opener notes the one file opened instead of launching it.
    ASSERT_EQ(ouvreur.ouvertures.size(), 1u);
    EXPECT_EQ(ouvreur.ouvertures[0].fileName(), QStringLiteral("Tarvik.hlp"));
    EXPECT_TRUE(m.estCharge());
}

TEST_F(Menu, LeBoutonEtLEntreeAProposOuvrentLaBoiteAPropos)
{
    FPrincipal& m = menuAffiche();
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BAbout")));
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("MNUAbout")));
    // The button and the menu entry each call ouvrirAPropos once, which makes 2.
    EXPECT_EQ(aPropos, 2);
    EXPECT_TRUE(m.estVisible());
}

// One row per level button: the button's name, the value gbNiveauFacile must take, whether the
// very complex screen opens, and the caption expected.
struct Niveau {
    const char* bouton;
    bool facile;
    bool tresComplexe;
    const char* caption;
};

TEST_F(Menu, UnBoutonDeNiveauPasseLaMainEtLeRetourRevient)
{
    // BExoSimple and BExoMoyen both open FMoyen; they differ only in the value of gbNiveauFacile.
    const Niveau niveaux[] = {
        {"BExoSimple", true, false, "Exo - niveau facile"},
        {"BExoMoyen", false, false, "Exo - niveau complexe"},
        {"BTresComplexe", false, true, "VLSM exo-Trés complexe"},
    };
    for (const Niveau& n : niveaux) {
        for (bool parFermeture : {false, true}) {
            SCOPED_TRACE(std::string(n.bouton) + (parFermeture ? " close box" : " Retour"));
            FPrincipal& m = menuAffiche();
            // The flag starts at the opposite value, so the check after the click proves the
            // button wrote it.
            engine::gbNiveauFacile = !n.facile;
            platform::Form& exo = n.tresComplexe ? static_cast<platform::Form&>(exercices::FTresComplexe())
                                                 : exercices::FMoyen();
            ASSERT_TRUE(essais::cliquer(m, QString::fromLatin1(n.bouton)));
            EXPECT_EQ(engine::gbNiveauFacile, n.facile);
            // The menu unloads when it hands over, and bQuitter stays false: this hand-over is not
            // a quit.
            EXPECT_FALSE(m.estCharge());
            EXPECT_FALSE(m.bQuitter);
            ASSERT_TRUE(exo.estVisible());
            EXPECT_EQ(exo.Caption(), QString::fromUtf8(n.caption));
            // The program's icon, which is the shell's, handed over with the menu.
            const QImage iconeProgramme = chargerImage(shell::kImageApplication).toImage();
            ASSERT_FALSE(iconeProgramme.isNull());
            EXPECT_EQ(icone(exo, iconeProgramme), iconeProgramme);
            EXPECT_FALSE(EcranAuRevoir().estCharge());

            // Both ways back, closing the exercise window and its BRetour button, must bring the
            // menu back.
            if (parFermeture)
                exo.fenetre()->close();
            else
                ASSERT_TRUE(essais::cliquer(exo, QStringLiteral("BRetour")));
            EXPECT_FALSE(exo.estCharge());
            EXPECT_TRUE(m.estVisible());
            // Exactly one visible FPrincipal window: the return shows the same menu again, not a
            // second one.
            EXPECT_EQ(fenetresVisibles(QStringLiteral("FPrincipal")), 1);
            EXPECT_FALSE(EcranAuRevoir().estCharge());
            EXPECT_EQ(fin.appels, 0);
            // Unloading here lets the next pass of menuAffiche load the menu afresh.
            m.Unload();
        }
    }
}

TEST_F(Menu, LeRetourRechargeLeMenu)
{
    DefinirTailleEcran(30000, 15000);
    FPrincipal& m = menuAffiche();
    // The menu is moved off centre and the clock advanced, so the checks after the return prove a
    // reload: the menu is centred again, shows the new time and date, and its timer runs.
    m.Move(0, 0);
    horloge.fixer(QDateTime(QDate(2013, 10, 10), QTime(8, 0, 0)));
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BExoMoyen")));
    ASSERT_TRUE(essais::cliquer(exercices::FMoyen(), QStringLiteral("BRetour")));
    expectCentre(m);
    EXPECT_EQ(m.label(QStringLiteral("L_Heure"))->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(m.label(QStringLiteral("L_Date"))->text(), QStringLiteral(" Date : 10/10/2013 "));
    EXPECT_TRUE(m.minuterie(QStringLiteral("Timer1"))->tourne());
}

TEST_F(Menu, LeTroisiemeClicSurLaZoneCacheeOuvreLesCartesMontantes)
{
    FPrincipal& m = menuAffiche();
    QWidget* panneau = m.picture(QStringLiteral("Panel3D3"));
    const int bord = m.picture(QStringLiteral("Panel3D3"))->epaisseurBordure();
    // The points are offsets from the panel's border width. Clicks at marge and dessus reach the
    // zone; a click at surLogo reaches the logo covering it; horsZone lies below the zone.
    const QPoint marge(bord + 3, bord + 40);       // left of the logo, inside the zone
    const QPoint dessus(bord + 40, bord + 3);      // above the logo
    const QPoint surLogo(bord + 40, bord + 40);    // on the logo: the zone is covered there
    const QPoint horsZone(bord + 3, bord + 150);   // in the margin but below the zone

    cliquerDans(panneau, surLogo);
    cliquerDans(panneau, horsZone);
    // Neither the click on the logo nor the one outside the zone counts.
    EXPECT_EQ(m.iClicsLogo, 0);
    cliquerDans(panneau, marge);
    cliquerDans(panneau, dessus);
    EXPECT_EQ(m.iClicsLogo, 2);
    EXPECT_EQ(fEgg, 0);
    cliquerDans(panneau, marge);
    // The third click calls ouvrirFEgg, sets the count back to 0 and leaves the menu visible.
    EXPECT_EQ(fEgg, 1);
    EXPECT_EQ(m.iClicsLogo, 0);
    EXPECT_TRUE(m.estVisible());
}

TEST_F(Menu, LaZoneCacheeCompteAuTraversDUneVisiteAUnExercice)
{
    FPrincipal& m = menuAffiche();
    // Label2 is part of the hidden zone. Two clicks before the visit and one after it open the
    // screen, so the count survives the menu's unload and reload.
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("Label2")));
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("Label2")));
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BTresComplexe")));
    ASSERT_TRUE(essais::cliquer(exercices::FTresComplexe(), QStringLiteral("BRetour")));
    EXPECT_EQ(fEgg, 0);
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("Label2")));
    EXPECT_EQ(fEgg, 1);
}

// Each road out shows one goodbye screen, unloads the menu once and ends nothing yet.
TEST(MenuQuitter, ChaqueCheminMontreUnAuRevoirEtDechargeLeMenuUneFois)
{
    // This test uses its own menu rather than the fixture, so it intercepts the program's end
    // itself.
    FinInterceptee fin;
    const std::vector<std::pair<const char*, std::function<void(FPrincipal&)>>> routes = {
        {"button", [](FPrincipal& m) { ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BFin"))); }},
        {"menu item", [](FPrincipal& m) { ASSERT_TRUE(essais::cliquer(m, QStringLiteral("MNU_FicQuitter"))); }},
        {"close box", [](FPrincipal& m) { m.fenetre()->close(); }},
        {"Alt+F4", [](FPrincipal& m) { QTest::keyClick(m.fenetre(), Qt::Key_F4, Qt::AltModifier); }},
    };
    for (const auto& [nom, route] : routes) {
        SCOPED_TRACE(nom);
        // A fresh FPrincipalCompte for each road, rather than the shared menu, so each unload
        // count starts at 0.
        FPrincipalCompte m;
        m.Show();
        activer(m);
        route(m);
        EXPECT_FALSE(m.estCharge());
        // One unload only, even where closing the window and unloading could each run it.
        EXPECT_EQ(m.dechargements, 1);
        EXPECT_TRUE(EcranAuRevoir().estVisible());
        EXPECT_EQ(fenetresVisibles(QStringLiteral("FAuRevoir")), 1);
        EXPECT_EQ(fin.appels, 0);
        // Abandoning the goodbye screen lets the next road find it unloaded, so its count of 1
        // holds there too.
        EcranAuRevoir().abandonner();
    }
}

TEST_F(Menu, LaCaseDeFermetureApresUnRetourQuitteToujours)
{
    FPrincipal& m = menuAffiche();
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BExoSimple")));
    ASSERT_TRUE(essais::cliquer(exercices::FMoyen(), QStringLiteral("BRetour")));
    // Activating the menu after a return sets bQuitter, and from then on the close box quits.
    activer(m);
    EXPECT_TRUE(m.bQuitter);
    m.fenetre()->close();
    EXPECT_FALSE(m.estCharge());
    EXPECT_TRUE(EcranAuRevoir().estVisible());
}

TEST_F(Menu, LaCaseDeFermetureQuitteMemeSansActivationDepuisUnBoutonDeNiveau)
{
    FPrincipal& m = menuAffiche();
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BExoSimple")));
    ASSERT_TRUE(essais::cliquer(exercices::FMoyen(), QStringLiteral("BRetour")));
    // bQuitter is cleared as if no activation had come. The close box must still lead to the
    // goodbye screen.
    m.bQuitter = false;
    m.fenetre()->close();
    EXPECT_FALSE(m.estCharge());
    EXPECT_TRUE(EcranAuRevoir().estVisible());
}

TEST_F(Menu, UnBoutonDeNiveauLaisseOuverteUneFenetreOuverte)
{
    FPrincipal& m = menuAffiche();
    // A screen shown without waiting stands as a window that is already open when the level button
    // is clicked.
    platform::Form& message = exercices::FTresComplexe();   // any screen shown without waiting
    message.Show();
    ASSERT_TRUE(essais::cliquer(m, QStringLiteral("BExoMoyen")));
    EXPECT_TRUE(message.estVisible());
    EXPECT_TRUE(exercices::FMoyen().estVisible());
}

} // namespace
