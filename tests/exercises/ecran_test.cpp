// The exercise screens as built from their design: the opening state, the places that matter
// to the student, the pictures, the focus order, and the return to the main menu.
#include "EcranEssai.h"

#include "platform/forms/Form.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/FinInterceptee.h"

#include <QTest>

using namespace essai;

namespace {

using Ecran = EcranEssai;

// A screen that was only loaded, before any draw.
TEST_P(Ecran, OuvertureDansLEtatDeDepart)
{
    const bool moyen = GetParam() == Configuration::Moyen;
    // Client area size in pixels for each screen.
    EXPECT_EQ(ecran->zoneClient()->size(), moyen ? QSize(790, 661) : QSize(805, 690));
    for (const char* b : {"BCommencer", "BFin", "BCorrection"})
        EXPECT_FALSE(actif(b)) << b;
    for (int i = 0; i < N(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(ecran->label(QStringLiteral("LRep"), i)->isEnabled());
        EXPECT_EQ(texte("LRep", i), QString());
        EXPECT_FALSE(visible("LSol", i));
        // Before a draw the LAN rows show a count of 0 and the link rows 2.
        EXPECT_EQ(texte("LabPoste", i), i < ecran->config().nbLAN() ? QStringLiteral("0") : QStringLiteral("2"));
        EXPECT_EQ(couleur("LabPoste", i), exercices::kRouge);
        // Only the first answer cell of the very complex screen has no tooltip.
        const bool sansBulle = !moyen && i == 0;
        EXPECT_EQ(ecran->label(QStringLiteral("LRep"), i)->toolTip(),
                  sansBulle ? QString() : QStringLiteral("Cliquez sur la zone pour saisir votre valeur"));
    }
    EXPECT_FALSE(visible("LNberreur"));
    EXPECT_FALSE(visible("LNbErreurCommentaire"));
    EXPECT_EQ(texte("LNbErreurCommentaire"), QStringLiteral("erreur"));
    // Only FMoyen has a LabSolution label; on the other screen label() gives null.
    EXPECT_EQ(ecran->label(QStringLiteral("LabSolution")) != nullptr, moyen);
    if (moyen) {
        EXPECT_FALSE(visible("LabSolution"));
    }
    // Until the first exercise, only the LAN names of FMoyen carry a (bare) tooltip.
    for (int i : ecran->indices(QStringLiteral("LabLAN")))
        EXPECT_EQ(ecran->label(QStringLiteral("LabLAN"), i)->toolTip(),
                  moyen ? QStringLiteral("Nombre d'hôtes :") : QString())
            << i;
    // No link name has a tooltip before the first exercise.
    for (int i : ecran->indices(QStringLiteral("LabWAN")))
        EXPECT_EQ(ecran->label(QStringLiteral("LabWAN"), i)->toolTip(), QString()) << i;
    // ImaVisage shows the neutral picture while the three face images, the sources visageEst
    // compares with, stay hidden.
    EXPECT_TRUE(visageEst("ImaNeutre"));
    for (const char* face : {"ImaGagne1", "ImaNeutre", "ImaPerdu"})
        EXPECT_FALSE(visible(face)) << face;
    // The keyboard focus starts on [Retour].
    EXPECT_EQ(ecran->fenetre()->focusWidget(), ecran->bouton(QStringLiteral("BRetour")));
}

// FMoyen's caption follows gbNiveauFacile as read when the screen loads, hence Unload and Load
// after each setting; the other screen has one caption for both levels.
TEST_P(Ecran, TitreDeLaFenetreSelonLeNiveau)
{
    for (bool facile : {true, false}) {
        engine::gbNiveauFacile = facile;
        ecran->Unload();
        ecran->Load();
        QString attendu = QStringLiteral("VLSM exo-Trés complexe");
        if (GetParam() == Configuration::Moyen)
            attendu = facile ? QStringLiteral("Exo - niveau facile") : QStringLiteral("Exo - niveau complexe");
        EXPECT_EQ(ecran->Caption(), attendu) << facile;
    }
}

// The window icon is the program's, which the shell hands over; any picture stands in for it here.
TEST_P(Ecran, IconeDeLaFenetreCelleQueDonneLeProgramme)
{
    // Set before the reload and cleared right after it, so the icon has been taken by Load and no
    // later test sees it.
    const QString icone = QString::fromLatin1(exercices::kVisageTriste);
    exercices::DefinirIconeApplication(icone);
    ecran->Unload();
    ecran->Load();
    exercices::DefinirIconeApplication(QString());
    const QImage attendue = platform::chargerImage(icone).toImage();
    ASSERT_FALSE(attendue.isNull());
    // The icon is drawn at the picture's size and in its format, so the comparison is pixel by
    // pixel.
    EXPECT_EQ(ecran->fenetre()->windowIcon().pixmap(attendue.size()).toImage().convertToFormat(attendue.format()),
              attendue);
}

TEST_P(Ecran, NomsDesLignesDuTableau)
{
    const QStringList attendus =
        GetParam() == Configuration::Moyen
            ? QStringList{QStringLiteral("LAN-A"), QStringLiteral("LAN-B"), QStringLiteral("LAN-C"),
                          QStringLiteral("WAN-Y"), QStringLiteral("WAN-Z")}
            : QStringList{QStringLiteral("AU-LAN-0"), QStringLiteral("AU-LAN-1"), QStringLiteral("LA-LAN-2"),
                          QStringLiteral("LA-LAN-3"), QStringLiteral("LY-LAN-4"), QStringLiteral("LY-LAN-5"),
                          QStringLiteral("   WAN-1"), QStringLiteral("   WAN-2"), QStringLiteral("   WAN-3")};
    // One name label per expected name, no more and no fewer.
    ASSERT_EQ(int(ecran->indices(QStringLiteral("LabLAN1")).size()), attendus.size());
    for (int i = 0; i < attendus.size(); ++i)
        EXPECT_EQ(texte("LabLAN1", i), attendus[i]);
    // Answer, solution and name of a row stand on one line, one row under the other.
    for (int i = 0; i < N(); ++i) {
        // Answer, solution and name of row i share one platform::haut value, which must grow from
        // row to row.
        const int y = platform::haut(ecran->label(QStringLiteral("LRep"), i));
        EXPECT_EQ(platform::haut(ecran->label(QStringLiteral("LSol"), i)), y);
        EXPECT_EQ(platform::haut(ecran->label(QStringLiteral("LabLAN1"), i)), y);
        if (i > 0) {
            EXPECT_GT(y, platform::haut(ecran->label(QStringLiteral("LRep"), i - 1)));
        }
    }
}

// The diagram has the expected picture size, and every label listed in the configuration is a
// child of the picture box, inside its contents.
TEST_P(Ecran, EtiquettesDuSchemaSurLeSchema)
{
    const auto& cfg = ecran->config();
    platform::BoitePicture* schema = ecran->picture(cfg.nomSchema);
    ASSERT_NE(schema, nullptr);
    const QSize image = platform::image(schema).size();
    EXPECT_EQ(image, GetParam() == Configuration::Moyen ? QSize(504, 316) : QSize(593, 419));
    for (const auto& e : cfg.etiquettesSchema) {
        QWidget* w = ecran->widget(e.nom, e.index);
        ASSERT_NE(w, nullptr) << e.nom.toStdString() << e.index;
        EXPECT_EQ(w->parentWidget(), schema) << e.nom.toStdString() << e.index;
        // Every label lies on the drawing, inside the box.
        EXPECT_TRUE(schema->contentsRect().contains(w->geometry())) << e.nom.toStdString() << e.index;
    }
    // One node count label for each row of the table.
    const int nbEtiquettesNombre = int(ecran->indices(QStringLiteral("LabPoste")).size());
    EXPECT_EQ(nbEtiquettesNombre, N());
}

// Shrinking then enlarging the window must keep the sampled answer cell and button where they
// were.
TEST_P(Ecran, RedimensionnerNeDeplaceRien)
{
    QWidget* rep = ecran->label(QStringLiteral("LRep"), 2);
    QWidget* bouton = ecran->bouton(QStringLiteral("BGenerer"));
    const QRect avantRep = rep->geometry();
    const QRect avantBouton = bouton->geometry();
    ecran->fenetre()->resize(400, 300);
    ecran->fenetre()->resize(1200, 900);
    EXPECT_EQ(rep->geometry(), avantRep);
    EXPECT_EQ(bouton->geometry(), avantBouton);
}

// The two screens differ only in whether the diagram comes before or after [Info] in the focus
// order.
TEST_P(Ecran, OrdreDuFocus)
{
    const bool moyen = GetParam() == Configuration::Moyen;
    const QString schema = ecran->config().nomSchema;
    const QStringList attendu =
        moyen ? QStringList{QStringLiteral("BRetour"), QStringLiteral("BGenerer"), QStringLiteral("BCorrection"),
                            QStringLiteral("BFin"), QStringLiteral("BCommencer"), schema, QStringLiteral("BInfo")}
              : QStringList{QStringLiteral("BRetour"), QStringLiteral("BGenerer"), QStringLiteral("BCorrection"),
                            QStringLiteral("BFin"), QStringLiteral("BCommencer"), QStringLiteral("BInfo"), schema};
    QStringList vu;
    QWidget* w = ecran->bouton(QStringLiteral("BRetour"));
    // Walks the focus chain from [Retour], keeping the first visit of each expected name and
    // skipping other widgets; the 200-step limit ends the walk if the chain loops without reaching
    // every name.
    for (int pas = 0; pas < 200 && vu.size() < attendu.size(); ++pas, w = w->nextInFocusChain()) {
        if (attendu.contains(w->objectName()) && !vu.contains(w->objectName()))
            vu << w->objectName();
    }
    // Only LRep and LabPoste of row 0 are checked for their focus policy.
    EXPECT_EQ(vu, attendu);
    // Labels never take the keyboard focus: answers are opened with the mouse.
    EXPECT_EQ(ecran->label(QStringLiteral("LRep"), 0)->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(ecran->label(QStringLiteral("LabPoste"), 0)->focusPolicy(), Qt::NoFocus);
}

// ---- return to the menu ---------------------------------------------------------------------

class FMenuEssai : public platform::Form {
public:
    // A minimal menu screen named FPrincipal that counts its loads.
    FMenuEssai() : Form(QStringLiteral("FPrincipal")) {}
    int chargements = 0;
    void Form_Load() override { ++chargements; }

protected:
    platform::Design design() const override
    {
        platform::Design d;
        d.caption = QStringLiteral("Menu");
        return d;
    }
};

// Counts unloads and notes whether the menu was already loaded at the moment the exercise
// unloaded.
class FExerciceCompte : public FExercice {
public:
    using FExercice::FExercice;
    int dechargements = 0;
    bool menuChargeAuDechargement = false;
    // Cancel is left untouched, so no unload is refused.
    void Form_Unload(int& Cancel) override
    {
        (void)Cancel;
        ++dechargements;
        // EcranMenu() can be null; then the note stays false.
        menuChargeAuDechargement = exercices::EcranMenu() && exercices::EcranMenu()->estCharge();
    }
};

// No exercise screen here: each test builds its own. fin.appels counts program ends, and TearDown
// clears the menu so no later test reaches a menu object that no longer exists.
class Retour : public ::testing::TestWithParam<Configuration> {
protected:
    void TearDown() override { exercices::DefinirEcranMenu(nullptr); }
    platform::FinInterceptee fin;
    platform::DialoguesScriptesEnPlace boites;
};

// Four ways of closing, each of which must unload the screen once and bring back the menu, loaded
// and visible, without ending the program.
TEST_P(Retour, ChaqueDemandeDeFermetureRameneAuMenuUneFois)
{
    struct Cas {
        const char* nom;
        std::function<void(FExercice&)> demande;
    };
    const Cas cas[] = {
        {"[Retour]", [](FExercice& e) { essais::cliquer(e, QStringLiteral("BRetour")); }},
        {"case de fermeture", [](FExercice& e) { e.fenetre()->close(); }},
        {"Alt+F4", [](FExercice& e) { QTest::keyClick(e.fenetre(), Qt::Key_F4, Qt::AltModifier); }},
        {"déchargement par le code", [](FExercice& e) { e.Unload(); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // A fresh menu and screen for each case, so the counts start at zero.
        FMenuEssai menu;
        exercices::DefinirEcranMenu(&menu);
        FExerciceCompte ecran(GetParam());
        ecran.Show();
        c.demande(ecran);
        EXPECT_FALSE(ecran.estCharge());
        EXPECT_EQ(ecran.dechargements, 1);
        EXPECT_TRUE(ecran.menuChargeAuDechargement);
        EXPECT_TRUE(menu.estCharge());
        EXPECT_TRUE(menu.estVisible());
        EXPECT_EQ(menu.chargements, 1);
        EXPECT_EQ(fin.appels, 0);
        // A later return finds the menu loaded and does not load it again.
        ecran.Show();
        essais::cliquer(ecran, QStringLiteral("BRetour"));
        EXPECT_EQ(menu.chargements, 1);
        EXPECT_EQ(ecran.dechargements, 2);
        // Unloaded before this menu object is destroyed at the end of the iteration.
        menu.Unload();
    }
}

// With no menu set, [Retour] only unloads the screen and does not end the program.
TEST_P(Retour, SansMenuLeRetourDechargeSeulement)
{
    FExerciceCompte ecran(GetParam());
    ecran.Show();
    essais::cliquer(ecran, QStringLiteral("BRetour"));
    EXPECT_FALSE(ecran.estCharge());
    EXPECT_EQ(ecran.dechargements, 1);
    EXPECT_EQ(fin.appels, 0);
}

// An answer typed during an entry is dropped by [Retour]: the next Load shows the opening state,
// with the solution cell back to its design text.
TEST_P(Retour, LExerciceEstPerduEtLaProchaineOuvertureRepartAZero)
{
    FExercice ecran(GetParam());
    ecran.Load();
    essais::cliquer(ecran, QStringLiteral("BGenerer"));
    essais::cliquer(ecran, QStringLiteral("BCommencer"));
    boites.reponsesSaisies = {QStringLiteral("10.0.0.0/8")};
    essais::cliquer(ecran, QStringLiteral("LRep"), 0);
    essais::cliquer(ecran, QStringLiteral("BRetour"));
    ecran.Load();
    EXPECT_EQ(ecran.label(QStringLiteral("LRep"), 0)->text(), QString());
    EXPECT_EQ(ecran.ex.sReponse, std::vector<std::string>(ecran.config().nbLignes()));
    EXPECT_FALSE(ecran.label(QStringLiteral("LRep"), 0)->isEnabled());
    EXPECT_FALSE(ecran.bouton(QStringLiteral("BCommencer"))->isEnabled());
    EXPECT_FALSE(ecran.bouton(QStringLiteral("BFin"))->isEnabled());
    EXPECT_EQ(ecran.label(QStringLiteral("LabPoste"), 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(ecran.label(QStringLiteral("LSol"), 0)->text(), QStringLiteral("C1"));
    EXPECT_EQ(ecran.label(QStringLiteral("LabLAN"), 0)->toolTip(),
              GetParam() == Configuration::Moyen ? QStringLiteral("Nombre d'hôtes :") : QString());
    ecran.Unload();
}

// FMoyen() and FTresComplexe() each give the same object on every call, with the matching
// configuration and name.
TEST(EcransUniques, UnObjetParEcranPourToutLeProgramme)
{
    EXPECT_EQ(&exercices::FMoyen(), &exercices::FMoyen());
    EXPECT_EQ(&exercices::FTresComplexe(), &exercices::FTresComplexe());
    EXPECT_EQ(exercices::FMoyen().config().configuration, Configuration::Moyen);
    EXPECT_EQ(exercices::FTresComplexe().config().configuration, Configuration::TresComplexe);
    EXPECT_EQ(exercices::FMoyen().nom(), QStringLiteral("FMoyen"));
    EXPECT_EQ(exercices::FTresComplexe().nom(), QStringLiteral("FTresComplexe"));
}

// Both parameterized suites run on both configurations.
ECRANS_ESSAI(Ecran);
ECRANS_ESSAI(Retour);

} // namespace
