// The about box: loading, its card animation and draw, photo mode, the card code and the hidden
// entries that open the rising-card screen, and what is kept from one opening to the next.
#include "OutilsCartes.h"

#include "platform/forms/Ecran.h"
#include "shell/FAbout.h"
#include "shell/FEgg.h"
#include "shell/Ouvertures.h"
#include "shell/basVOTOOLSAppli.h"
#include "tests/support/AccesForm.h"

#include <QTest>

using namespace platform;
using namespace shell;
using outilsCartes::Instant;

namespace {

class AboutTest : public outilsCartes::TestCartes {
protected:
    void TearDown() override
    {
        about.Unload();
        egg.Unload();
        TestCartes::TearDown();
    }

    // What the four display slots show: '.' a hidden slot, 'D' the back, 'P', 'C', 'T', 'K' the
    // aces of spades, hearts, clubs and diamonds, 'F' the photo card.
    QString emplacements()
    {
        static const std::pair<int, char> cartes[] = {{FAbout::kDos, 'D'}, {FAbout::kAsPique, 'P'},
                                                       {FAbout::kAsCoeur, 'C'}, {FAbout::kAsTrefle, 'T'},
                                                       {FAbout::kAsCarreau, 'K'}, {FAbout::kPhoto, 'F'}};
        QString r;
        for (int slot = 1; slot <= 4; ++slot) {
            QWidget* w = about.picture(QStringLiteral("Picture1"), slot);
            char c = '.';
            if (w->isVisibleTo(about.fenetre())) {
                c = '?';
                for (const auto& [index, lettre] : cartes) {
                    if (image(w).toImage() == image(about.picture(QStringLiteral("Picture1"), index)).toImage())
                        c = lettre;
                }
            }
            r += QLatin1Char(c);
        }
        return r;
    }

    void tics(int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(essais::declencherTimer(about, QStringLiteral("Timer1")));
    }

    // Runs the animation from a restart up to the draw (tick 12), at that second of the minute.
    void tirerA(int seconde)
    {
        tics(11);
        horloge.fixer(Instant(9, 10, 17, seconde));
        tics(1);
    }

    QString code() { return about.label(QStringLiteral("LKeyCode"))->text(); }
    // A click on the top card that shows (which slot does not matter).
    void clicCarte()
    {
        for (int slot = 4; slot >= 1; --slot) {
            if (essais::cliquer(about, QStringLiteral("Picture1"), slot))
                return;
        }
        ADD_FAILURE() << "no card shows";
    }

    FEgg egg;
    FAbout about{egg};
};

} // namespace

TEST_F(AboutTest, ChargementDeLaBoite)
{
    about.Show();
    EXPECT_EQ(about.Caption(), QStringLiteral("- A Propos ...-"));
    const Qt::WindowFlags f = about.fenetre()->windowFlags();
    EXPECT_FALSE(f & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(about.fenetre()->minimumSize(), about.fenetre()->maximumSize());
    EXPECT_EQ(about.zoneClient()->size(), QSize(510, 325));
    const std::vector<std::pair<const char*, QString>> textes = {
        {"Label1", QStringLiteral("Tarvik")},
        {"Label2", QStringLiteral("VERNAC Odilon")},
        {"Label4", QStringLiteral("Ver 1.0.9 du : 09-10-2013")},
        {"Label8", QStringLiteral("Dernière MAJ le : 09-10-2013")},
        {"LKeyCode", QString()},
        {"Label5", QString()},
        {"Label6", QString()},
    };
    for (const auto& [nom, texte] : textes)
        EXPECT_EQ(about.label(QString::fromLatin1(nom))->text(), texte) << nom;
    EXPECT_TRUE(about.label(QStringLiteral("Label3"))->text().startsWith(QStringLiteral("© ")));
    EXPECT_EQ(about.bouton(QStringLiteral("BOk"))->text(), QStringLiteral("&OK"));
    // No card shows before the first tick, 800 ms after the loading.
    EXPECT_EQ(emplacements(), QStringLiteral("...."));
    EXPECT_EQ(about.minuterie(QStringLiteral("Timer1"))->Interval(), 800);
    EXPECT_TRUE(about.minuterie(QStringLiteral("Timer1"))->tourne());
    EXPECT_FALSE(about.bPhoto);
    EXPECT_EQ(about.iCarteCourante, 0);
    EXPECT_TRUE(basVOTOOLSAppli::gbRelanceAnimation);
    EXPECT_EQ(PointeurCourant(), vbDefault);
    for (int i : {FAbout::kDos, FAbout::kAsPique, FAbout::kAsCoeur, FAbout::kAsTrefle, FAbout::kAsCarreau, FAbout::kPhoto})
        EXPECT_EQ(about.picture(QStringLiteral("Picture1"), i)->image().size(), QSize(71, 96)) << i;
}

TEST_F(AboutTest, CycleDeVingtTics)
{
    about.Show();
    // Second 20 of the minute: the draw deals the ace of hearts.
    const std::vector<const char*> attendu = {
        "P...", "PC..", "PCT.", "PCTK",   // the aces come
        "PCT.", "PC..", "P...", "....",   // and vanish
        "D...", "DD..", "DDD.", "DDDD",   // four backs; the draw
        "CDDD", "DCDD", "DDCD", "DDDC",   // the drawn card walks
        "DDD.", "DD..", "D...", "....",   // the slots vanish
        "P...", "PC..",                   // the next cycle
    };
    for (size_t i = 0; i < attendu.size(); ++i) {
        if (i == 11)
            horloge.fixer(Instant(9, 10, 17, 20));
        tics(1);
        EXPECT_EQ(emplacements(), QString::fromUtf8(attendu[i])) << "tic " << i + 1;
        if (i == 10) {
            EXPECT_EQ(about.iCarteCourante, 0) << "no draw before tick 12";
        }
    }
    EXPECT_EQ(about.iCarteCourante, FAbout::kAsCoeur);
    EXPECT_FALSE(basVOTOOLSAppli::gbRelanceAnimation);
}

TEST_F(AboutTest, TirageSelonLeQuartDeMinute)
{
    struct Cas {
        int seconde;
        bool photo;
        int carte;
        char lettre;
    };
    const std::vector<Cas> cas = {
        {14, false, FAbout::kAsPique, 'P'},  {15, false, FAbout::kAsCoeur, 'C'},
        {44, false, FAbout::kAsTrefle, 'T'}, {45, false, FAbout::kAsCarreau, 'K'},
        {59, false, FAbout::kAsCarreau, 'K'}, {0, false, FAbout::kAsPique, 'P'},
        {14, true, FAbout::kPhoto, 'F'},     {59, true, FAbout::kPhoto, 'F'},
    };
    about.Show();
    for (const Cas& c : cas) {
        about.Unload();
        about.Show();
        if (c.photo)
            QTest::keyClick(essais::cibleClavier(about), Qt::Key_F2);
        tirerA(c.seconde);
        EXPECT_EQ(about.iCarteCourante, c.carte) << c.seconde << " " << c.photo;
        EXPECT_EQ(about.iQuart, c.photo ? 0 : c.seconde / 15 + 1) << c.seconde;
        tics(1);
        EXPECT_EQ(emplacements(), QLatin1Char(c.lettre) + QStringLiteral("DDD")) << c.seconde << " " << c.photo;
    }
}

TEST_F(AboutTest, ModePhotoChangeAuTirageSuivant)
{
    about.Show();
    tirerA(20);
    // F2 after the draw: the card already drawn walks on unchanged...
    QTest::keyClick(essais::cibleClavier(about), Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(about.bPhoto);
    tics(4);
    EXPECT_EQ(emplacements(), QStringLiteral("DDDC"));
    // ... and the next cycle's draw follows the new mode.
    tics(4 + 12);
    EXPECT_EQ(about.iCarteCourante, FAbout::kPhoto);
    tics(1);
    EXPECT_EQ(emplacements(), QStringLiteral("FDDD"));

    // F2 twice, F2 then Label6, Label6 twice: back where it was.
    const std::function<void()> f2 = [this] { QTest::keyClick(essais::cibleClavier(about), Qt::Key_F2); };
    const std::function<void()> label6 = [this] { essais::cliquer(about, QStringLiteral("Label6")); };
    for (const auto& [premier, second] : {std::pair{f2, f2}, std::pair{f2, label6}, std::pair{label6, label6}}) {
        const bool avant = about.bPhoto;
        premier();
        EXPECT_NE(about.bPhoto, avant);
        second();
        EXPECT_EQ(about.bPhoto, avant);
    }
    // Other keys do nothing.
    QTest::keyClick(essais::cibleClavier(about), Qt::Key_F3);
    QTest::keyClick(essais::cibleClavier(about), Qt::Key_A);
    EXPECT_TRUE(about.bPhoto);
}

TEST_F(AboutTest, ClicAvantLePremierTirageVideLeCode)
{
    about.Show();
    tics(1);
    about.sCode = QStringLiteral("ZZ");
    // A real click on the visible slot.
    QTest::mouseClick(about.picture(QStringLiteral("Picture1"), 1), Qt::LeftButton, {}, QPoint(5, 40));
    EXPECT_TRUE(about.sCode.isEmpty());
    EXPECT_TRUE(code().isEmpty());
    EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(AboutTest, DeuxClicsApresUnMemeTirage)
{
    about.Show();
    tirerA(44);
    clicCarte();
    clicCarte();
    EXPECT_EQ(code(), QStringLiteral("33"));
    // During the next cycle's aces and backs a click still appends the card dealt last.
    tics(10);
    clicCarte();
    EXPECT_EQ(code(), QStringLiteral("333"));
    EXPECT_TRUE(dialogues.messages.empty());
    EXPECT_TRUE(about.estCharge());
}

TEST_F(AboutTest, CodeDuMessageDeCredit)
{
    about.Show();
    tirerA(50);
    clicCarte();
    EXPECT_EQ(code(), QStringLiteral("8"));
    tics(8);
    tirerA(20);
    clicCarte();
    ASSERT_EQ(dialogues.messages.size(), 1u);
    EXPECT_EQ(dialogues.messages[0].texte, QStringLiteral("The best of ....is writing by VERNAC Odilon"));
    EXPECT_EQ(dialogues.messages[0].boutons, vbOKOnly);
    EXPECT_EQ(dialogues.messages[0].titre, TitreProgramme());
    // The label keeps the completed code; the code itself is emptied and photo mode is on.
    EXPECT_EQ(code(), QStringLiteral("8M"));
    EXPECT_TRUE(about.sCode.isEmpty());
    EXPECT_TRUE(about.bPhoto);
    EXPECT_TRUE(about.estCharge());
    // The next deal is the photo card, and a click after it empties the label.
    tics(8);
    tirerA(20);
    EXPECT_EQ(about.iCarteCourante, FAbout::kPhoto);
    clicCarte();
    EXPECT_TRUE(code().isEmpty());
    EXPECT_EQ(dialogues.messages.size(), 1u);
}

TEST_F(AboutTest, CodeQuiOuvreLEcranDesCartes)
{
    about.Show();
    tirerA(44);
    clicCarte();
    tics(8);
    tirerA(5);
    bool eggModal = false, aboutCharge = true;
    const bool ferme = outilsEcrans::pendantModal(egg, [&] { clicCarte(); }, [&] {
        eggModal = egg.estVisible() && egg.fenetre()->isModal();
        aboutCharge = about.estCharge();
        egg.Unload();
    });
    EXPECT_TRUE(ferme);
    EXPECT_TRUE(eggModal);
    EXPECT_FALSE(aboutCharge);
    EXPECT_FALSE(about.estCharge());
    EXPECT_TRUE(about.sCode.isEmpty());
    EXPECT_TRUE(about.bPhoto);

    // Opened again: the code holds the symbol of the card dealt last, photo mode is off.
    about.Show();
    EXPECT_EQ(code(), QStringLiteral("Z"));
    EXPECT_FALSE(about.bPhoto);
    EXPECT_TRUE(about.estVisible());
}

TEST_F(AboutTest, ReouvertureApresOk)
{
    about.Show();
    tirerA(20);
    clicCarte();
    tics(3);
    EXPECT_TRUE(essais::cliquer(about, QStringLiteral("BOk")));
    EXPECT_FALSE(about.estCharge());
    EXPECT_TRUE(basVOTOOLSAppli::gbRelanceAnimation);

    about.Show();
    // One more symbol from the loading's own click; the animation starts again.
    EXPECT_EQ(code(), QStringLiteral("MM"));
    EXPECT_EQ(emplacements(), QStringLiteral("...."));
    tics(1);
    EXPECT_EQ(emplacements(), QStringLiteral("P..."));
}

TEST_F(AboutTest, ReouvertureQuiCompleteUnCode)
{
    // "8M" completed by the loading's click: the message comes before the box, in photo mode.
    about.Show();
    tirerA(50);
    clicCarte();
    tics(8);
    tirerA(20);
    essais::cliquer(about, QStringLiteral("BOk"));
    about.Show();
    ASSERT_EQ(dialogues.messages.size(), 1u);
    EXPECT_TRUE(about.estVisible());
    EXPECT_TRUE(about.bPhoto);
    EXPECT_EQ(code(), QStringLiteral("8M"));
    EXPECT_TRUE(about.minuterie(QStringLiteral("Timer1"))->tourne());

    // "3Z" completed by the loading's click: the rising-card screen comes up, the box stays closed.
    about.sCode = QStringLiteral("3");
    about.iCarteCourante = FAbout::kAsPique;
    essais::cliquer(about, QStringLiteral("BOk"));
    bool eggModal = false;
    const bool ferme = outilsEcrans::pendantModal(egg, [&] { about.Show(); }, [&] {
        eggModal = egg.estVisible() && egg.fenetre()->isModal();
        egg.Unload();
    });
    EXPECT_TRUE(ferme);
    EXPECT_TRUE(eggModal);
    EXPECT_FALSE(about.estCharge());
    EXPECT_FALSE(about.estVisible());
    EXPECT_TRUE(about.sCode.isEmpty());
    EXPECT_TRUE(about.bPhoto);
    // The next opening is an ordinary one.
    about.Show();
    EXPECT_TRUE(about.estVisible());
    EXPECT_EQ(code(), QStringLiteral("Z"));
}

TEST_F(AboutTest, OuvertureDejaOuverteNeChangeRien)
{
    about.Show();
    tics(3);
    essais::cliquer(about, QStringLiteral("Label6"));
    about.Show();
    EXPECT_TRUE(about.bPhoto);
    tics(1);
    EXPECT_EQ(emplacements(), QStringLiteral("PCTK"));
}

TEST_F(AboutTest, LabelCacheSelonLeJourEtLHeure)
{
    struct Cas {
        int jour, heure;
        bool ouvre;
    };
    for (const Cas& c : {Cas{14, 14, true}, Cas{14, 15, false}, Cas{9, 9, true}, Cas{19, 9, false}}) {
        about.Show();
        horloge.fixer(Instant(c.jour, c.heure, 5, 0));
        if (c.ouvre) {
            bool eggModal = false;
            const bool revenu = outilsEcrans::pendantModal(egg, [&] { essais::cliquer(about, QStringLiteral("Label5")); }, [&] {
                eggModal = egg.estVisible() && egg.fenetre()->isModal();
                egg.Unload();
            });
            EXPECT_TRUE(revenu);
            EXPECT_TRUE(eggModal) << c.jour << " " << c.heure;
            EXPECT_FALSE(about.estCharge()) << c.jour << " " << c.heure;
        } else {
            EXPECT_TRUE(essais::cliquer(about, QStringLiteral("Label5")));
            EXPECT_FALSE(egg.estCharge()) << c.jour << " " << c.heure;
            EXPECT_TRUE(about.estVisible()) << c.jour << " " << c.heure;
        }
        about.Unload();
    }
}

TEST_F(AboutTest, EcranDesCartesDejaOuvertSansAttendre)
{
    egg.Show();
    essais::declencherTimer(egg, QStringLiteral("Timer1"));
    about.Show();
    horloge.fixer(Instant(14, 14, 5, 0));
    int position = 0;
    bool eggModal = false;
    const bool revenu = outilsEcrans::pendantModal(egg, [&] { essais::cliquer(about, QStringLiteral("Label5")); }, [&] {
        eggModal = egg.estVisible() && egg.fenetre()->isModal();
        position = egg.PositionCarte();
        egg.Unload();
    });
    EXPECT_TRUE(revenu);
    EXPECT_TRUE(eggModal);
    EXPECT_EQ(position, 1400);
    EXPECT_FALSE(about.estCharge());
}

TEST_F(AboutTest, OuverturesDepuisLeMenu)
{
    // The program's own screens: shown without waiting, brought forward unchanged.
    OuvrirAPropos();
    ASSERT_TRUE(fAbout().estVisible());
    EXPECT_FALSE(fAbout().fenetre()->isModal());
    essais::declencherTimer(fAbout(), QStringLiteral("Timer1"));
    OuvrirAPropos();
    EXPECT_FALSE(basVOTOOLSAppli::gbRelanceAnimation);

    OuvrirFEggSansAttendre();
    ASSERT_TRUE(fEgg().estVisible());
    EXPECT_FALSE(fEgg().fenetre()->isModal());
    essais::declencherTimer(fEgg(), QStringLiteral("Timer1"));
    OuvrirFEggSansAttendre();
    EXPECT_EQ(fEgg().PositionCarte(), 1400);
    fAbout().Unload();
    fEgg().Unload();
}
