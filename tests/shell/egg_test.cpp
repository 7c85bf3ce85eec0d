// The rising-card screen: loading, the deal sequence, the card's course and its pause, the keys,
// the clicks, the self-closing timer and the state kept from one opening to the next.
#include "OutilsCartes.h"

#include "shell/FEgg.h"
#include "shell/basVOTOOLSAppli.h"
#include "tests/support/AccesForm.h"
#include "tests/support/HorlogeFixe.h"

#include <QTest>
#include <stdexcept>

using namespace platform;
using namespace shell;
using outilsCartes::Instant;

namespace {

class EggTest : public outilsCartes::TestCartes {
protected:
    void TearDown() override
    {
        egg.Unload();
        TestCartes::TearDown();
    }

    // One tick of the animation; true when it dealt a card (the card stood at the bottom).
    bool tic()
    {
        const bool enBas = egg.PositionCarte() == FEgg::kBas;
        EXPECT_TRUE(essais::declencherTimer(egg, QStringLiteral("Timer1")));
        return enBas;
    }

    // Ticks until `n` cards have been dealt; the card and the name label of each deal.
    std::vector<std::pair<int, QString>> donnes(int n)
    {
        std::vector<std::pair<int, QString>> r;
        for (int garde = 0; garde < 60 * n && static_cast<int>(r.size()) < n; ++garde) {
            if (tic())
                r.emplace_back(egg.iCarte, egg.label(QStringLiteral("Label5"))->text());
        }
        return r;
    }

    void touche(Qt::Key cle) { QTest::keyClick(essais::cibleClavier(egg), cle); }

    bool memeImage(const QWidget* a, const QWidget* b) { return image(a).toImage() == image(b).toImage(); }

    FEgg egg;
};

} // namespace

TEST_F(EggTest, ChargementDeLEcran)
{
    egg.Show();
    EXPECT_EQ(egg.Caption(), QStringLiteral("Amical bonjour de VERNAC Odilon"));
    EXPECT_FALSE(egg.bouton(QStringLiteral("BFin"))->isVisibleTo(egg.fenetre()));
    EXPECT_EQ(egg.minuterie(QStringLiteral("Timer1"))->Interval(), 250);
    EXPECT_TRUE(egg.minuterie(QStringLiteral("Timer1"))->tourne());
    EXPECT_EQ(egg.minuterie(QStringLiteral("TimerFin"))->Interval(), 50000);
    EXPECT_TRUE(egg.minuterie(QStringLiteral("TimerFin"))->tourne());
    EXPECT_EQ(egg.PositionCarte(), FEgg::kBas);
    EXPECT_TRUE(egg.label(QStringLiteral("Label5"))->text().isEmpty());
    EXPECT_TRUE(memeImage(egg.picture(QStringLiteral("PicCarteMontante")), egg.picture(QStringLiteral("PicAs"), FEgg::kAsCoeur)));
    // No control box: no close button in the title bar.
    EXPECT_FALSE(egg.fenetre()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(egg.fenetre()->windowFlags() & Qt::FramelessWindowHint);
    // The six card pictures are all different, and 71 x 96 pixels.
    for (int i = 0; i <= FEgg::kCarteAuteur; ++i) {
        EXPECT_EQ(egg.picture(QStringLiteral("PicAs"), i)->image().size(), QSize(71, 96)) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(memeImage(egg.picture(QStringLiteral("PicAs"), i), egg.picture(QStringLiteral("PicAs"), j))) << i << " " << j;
    }
}

TEST_F(EggTest, SuiteDesDonnesSelonLeNomDuProgramme)
{
    struct Cas {
        QString executable;
        std::vector<int> cartes;
    };
    // The fifth deal is drawn at random; the draw is fixed here at the ace of diamonds.
    const std::vector<Cas> cas = {
        {QStringLiteral("tarvik"), {1, 2, 3, 4, 4, 1, 2}},
        {QStringLiteral("KLOVM"), {1, 5, 3, 4, 4, 1, 5}},
        {QStringLiteral("klovm"), {1, 5, 3, 4, 4, 1, 5}},
        {QStringLiteral("KloVm"), {1, 5, 3, 4, 4, 1, 5}},
        {QStringLiteral("KLOVMA"), {1, 2, 3, 4, 4, 1, 2}},
        {QStringLiteral("LOVM"), {1, 2, 3, 4, 4, 1, 2}},
    };
    std::vector<std::pair<double, double>> bornes;
    engine::DefinitTirageAleatoire([&](double a, double b) {
        bornes.emplace_back(a, b);
        return 4.0;
    });
    for (const Cas& c : cas) {
        FEgg neuf;
        RemplacerNomExecutable(c.executable);
        bornes.clear();
        neuf.Show();
        std::vector<int> cartes;
        for (int garde = 0; garde < 60 * 8 && cartes.size() < c.cartes.size(); ++garde) {
            const bool enBas = neuf.PositionCarte() == FEgg::kBas;
            essais::declencherTimer(neuf, QStringLiteral("Timer1"));
            if (enBas) {
                cartes.push_back(neuf.iCarte);
                // Without F2 the name label stays empty, under the author's card too.
                EXPECT_TRUE(neuf.label(QStringLiteral("Label5"))->text().isEmpty()) << c.executable.toStdString();
            }
        }
        EXPECT_EQ(cartes, c.cartes) << c.executable.toStdString();
        EXPECT_EQ(bornes, (std::vector<std::pair<double, double>>{{1, 5}})) << c.executable.toStdString();
        neuf.Unload();
    }
}

TEST_F(EggTest, LaCarteAuHasardVaDeUnACinq)
{
    // The real draw: every card number that comes out of the fifth deal lies within 1 to 5.
    egg.Show();
    for (int i = 0; i < 3; ++i) {
        const auto d = donnes(5);
        ASSERT_EQ(d.size(), 5u);
        EXPECT_GE(d[4].first, 1);
        EXPECT_LE(d[4].first, 5);
        EXPECT_EQ(egg.iEtat, 0);
    }
}

TEST_F(EggTest, F2DonneLaCarteDeLAuteurAvecSonNom)
{
    const QString auteur = QStringLiteral("VERNAC Odilon");
    engine::DefinitTirageAleatoire([](double, double) { return 3.0; });
    struct Cas {
        const char* nom;
        int pressionsF2;
        int donnesAvant;   // deals before F2 is pressed
        std::vector<std::pair<int, QString>> attendu;
    };
    const std::vector<Cas> cas = {
        {"F2 une fois", 1, 0, {{5, auteur}, {2, QString()}, {3, QString()}}},
        {"F2 deux fois", 2, 0, {{1, QString()}, {2, QString()}}},
        // Pending at the random deal: the author's card, and the sequence starts again.
        {"F2 au tirage", 1, 4, {{5, auteur}, {1, QString()}}},
    };
    for (const Cas& c : cas) {
        FEgg neuf;
        neuf.Show();
        auto donnesDe = [&](int n) {
            std::vector<std::pair<int, QString>> r;
            for (int garde = 0; garde < 60 * n && static_cast<int>(r.size()) < n; ++garde) {
                const bool enBas = neuf.PositionCarte() == FEgg::kBas;
                essais::declencherTimer(neuf, QStringLiteral("Timer1"));
                if (enBas)
                    r.emplace_back(neuf.iCarte, neuf.label(QStringLiteral("Label5"))->text());
            }
            return r;
        };
        donnesDe(c.donnesAvant);
        for (int i = 0; i < c.pressionsF2; ++i)
            QTest::keyClick(essais::cibleClavier(neuf), Qt::Key_F2);
        EXPECT_EQ(donnesDe(static_cast<int>(c.attendu.size())), c.attendu) << c.nom;
        EXPECT_FALSE(neuf.bCarteAuteur) << c.nom;
        neuf.Unload();
    }
}

TEST_F(EggTest, CoursDeLaCarteEtPauseEnHaut)
{
    egg.Show();
    QWidget* ok = egg.bouton(QStringLiteral("BFin"));
    for (int pas = 1; pas <= 28; ++pas) {
        tic();
        ASSERT_EQ(egg.PositionCarte(), FEgg::kBas - 40 * pas) << pas;
    }
    EXPECT_EQ(egg.PositionCarte(), 320);
    EXPECT_FALSE(ok->isVisibleTo(egg.fenetre()));
    EXPECT_EQ(egg.iCarte, FEgg::kAsPique);

    // The 29th step waits two seconds of the clock, shows the OK button and turns down.
    const QDateTime avant = horloge.maintenant();
    tic();
    EXPECT_GE(avant.msecsTo(horloge.maintenant()), 2000);
    EXPECT_EQ(egg.PositionCarte(), 360);
    EXPECT_TRUE(ok->isVisibleTo(egg.fenetre()));

    for (int pas = 30; pas <= 56; ++pas) {
        tic();
        ASSERT_EQ(egg.PositionCarte(), 360 + 40 * (pas - 29)) << pas;
    }
    EXPECT_EQ(egg.PositionCarte(), FEgg::kBas);
    EXPECT_EQ(egg.iCarte, FEgg::kAsPique);
    // The 57th deals the next card and lifts it; the OK button stays.
    EXPECT_TRUE(tic());
    EXPECT_EQ(egg.iCarte, FEgg::kAsCoeur);
    EXPECT_EQ(egg.PositionCarte(), 1400);
    EXPECT_TRUE(ok->isVisibleTo(egg.fenetre()));
    EXPECT_TRUE(memeImage(egg.picture(QStringLiteral("PicCarteMontante")), egg.picture(QStringLiteral("PicAs"), FEgg::kAsCoeur)));

    // The OK button closes the screen.
    EXPECT_TRUE(essais::cliquer(egg, QStringLiteral("BFin")));
    EXPECT_FALSE(egg.estCharge());
}

TEST_F(EggTest, UneAttenteQuiPasseMinuitSeTermine)
{
    // A clock that gives up after many readings, so that a wait that never ends fails the test.
    class HorlogeBornee : public HorlogeFixe {
    public:
        using HorlogeFixe::HorlogeFixe;
        int lectures = 0;
        QDateTime maintenant() override
        {
            if (++lectures > 1000)
                throw std::runtime_error("l'attente ne finit pas");
            return HorlogeFixe::maintenant();
        }
    };
    struct Cas {
        QTime depart;
        int pasMs;
    };
    for (const Cas& c : {Cas{QTime(23, 59, 59, 500), 100}, Cas{QTime(23, 59, 58, 0), 700}, Cas{QTime(12, 0), 100}}) {
        HorlogeBornee h(QDateTime(QDate(2013, 10, 9), c.depart), c.pasMs);
        const essais::Substitution<Horloge*> enPlace(setHorloge, &h);
        EXPECT_NO_THROW(FEgg::delay(2)) << c.depart.toString().toStdString();
        // Two seconds and no more than one step beyond.
        const qint64 ecoule = QDateTime(QDate(2013, 10, 9), c.depart).msecsTo(h.maintenant());
        EXPECT_GE(ecoule, 2000 + c.pasMs);
        EXPECT_LE(ecoule, 2000 + 3 * c.pasMs);
    }
}

TEST_F(EggTest, ClicsSurLeNomChoisissentLaProchaineCarte)
{
    egg.Show();
    // At the bottom, the first click passes 99 and deals the ace of clubs at once.
    EXPECT_TRUE(essais::cliquer(egg, QStringLiteral("Label5")));
    EXPECT_EQ(egg.iCarte, FEgg::kAsTrefle);
    EXPECT_EQ(egg.PositionCarte(), 1400);
    // The second passes 27 and moves the card one more step; the next deal is the ace of hearts.
    EXPECT_TRUE(essais::cliquer(egg, QStringLiteral("Label5")));
    EXPECT_EQ(egg.PositionCarte(), 1360);
    EXPECT_EQ(egg.iEtat, 1);
    EXPECT_EQ(donnes(1), (std::vector<std::pair<int, QString>>{{FEgg::kAsCoeur, QString()}}));
    // The third passes 99 again.
    essais::cliquer(egg, QStringLiteral("Label5"));
    EXPECT_EQ(donnes(1).at(0).first, FEgg::kAsTrefle);
}

TEST_F(EggTest, ClicSurLaCarteInverseSaCourse)
{
    egg.Show();
    for (int i = 0; i < 5; ++i)
        tic();
    ASSERT_EQ(egg.PositionCarte(), 1240);
    // Rising: the click sends it down.
    EXPECT_TRUE(essais::cliquer(egg, QStringLiteral("PicCarteMontante")));
    EXPECT_EQ(egg.PositionCarte(), 1280);
    tic();
    EXPECT_EQ(egg.PositionCarte(), 1320);
    // Falling: the click sends it up.
    essais::cliquer(egg, QStringLiteral("PicCarteMontante"));
    EXPECT_EQ(egg.PositionCarte(), 1280);
    EXPECT_EQ(egg.iEtat, 1);

    // At minute 0 of an hour the click also makes the next deal the ace of clubs.
    horloge.fixer(Instant(9, 11, 0, 30));
    essais::cliquer(egg, QStringLiteral("PicCarteMontante"));
    EXPECT_EQ(egg.PositionCarte(), 1320);
    EXPECT_EQ(donnes(1).at(0).first, FEgg::kAsTrefle);
}

TEST_F(EggTest, F3NeufFoisArreteLaCarte)
{
    egg.Show();
    Minuterie* t = egg.minuterie(QStringLiteral("Timer1"));
    const std::vector<int> attendus = {125, 62, 31, 16, 8, 4, 2, 1, 0};
    for (int attendu : attendus) {
        touche(Qt::Key_F3);
        EXPECT_EQ(t->Interval(), attendu);
    }
    EXPECT_FALSE(t->tourne());
    // F4 does not start it again; the screen still closes at 50 s.
    touche(Qt::Key_F4);
    EXPECT_EQ(t->Interval(), 0);
    EXPECT_FALSE(t->tourne());
    // A click still moves the card.
    essais::cliquer(egg, QStringLiteral("Label5"));
    EXPECT_EQ(egg.PositionCarte(), 1400);
    ASSERT_TRUE(essais::declencherTimer(egg, QStringLiteral("TimerFin")));
    EXPECT_FALSE(egg.estCharge());
}

TEST_F(EggTest, F4HuitFoisPuisLaLimite)
{
    egg.Show();
    Minuterie* t = egg.minuterie(QStringLiteral("Timer1"));
    const std::vector<int> attendus = {500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 64000, 64000};
    for (int attendu : attendus) {
        touche(Qt::Key_F4);
        EXPECT_EQ(t->Interval(), attendu);
    }
    EXPECT_TRUE(t->tourne());
    // F3 brings it back down; other keys leave it.
    touche(Qt::Key_F3);
    touche(Qt::Key_F5);
    touche(Qt::Key_A);
    EXPECT_EQ(t->Interval(), 32000);
}

TEST_F(EggTest, FermetureA50Secondes)
{
    egg.Show();
    ASSERT_TRUE(essais::declencherTimer(egg, QStringLiteral("TimerFin")));
    EXPECT_FALSE(egg.estCharge());
    EXPECT_FALSE(egg.estVisible());
}

TEST_F(EggTest, EtatGardeDUneOuvertureALAutre)
{
    egg.Show();
    EXPECT_EQ(donnes(2).back().first, FEgg::kAsCoeur);
    for (int i = 0; i < 29; ++i)
        tic();
    ASSERT_TRUE(egg.bouton(QStringLiteral("BFin"))->isVisibleTo(egg.fenetre()));
    touche(Qt::Key_F2);   // pending for the next opening
    egg.minuterie(QStringLiteral("Timer1"))->definirInterval(16);
    essais::cliquer(egg, QStringLiteral("BFin"));
    ASSERT_FALSE(egg.estCharge());

    egg.Show();
    EXPECT_EQ(egg.PositionCarte(), FEgg::kBas);
    EXPECT_TRUE(memeImage(egg.picture(QStringLiteral("PicCarteMontante")), egg.picture(QStringLiteral("PicAs"), FEgg::kAsCoeur)));
    EXPECT_FALSE(egg.bouton(QStringLiteral("BFin"))->isVisibleTo(egg.fenetre()));
    EXPECT_TRUE(egg.label(QStringLiteral("Label5"))->text().isEmpty());
    EXPECT_EQ(egg.minuterie(QStringLiteral("Timer1"))->Interval(), 250);
    EXPECT_EQ(egg.minuterie(QStringLiteral("TimerFin"))->Interval(), 50000);
    // The sequence goes on (ace of clubs next) but the pending F2 replaces that card.
    const QString auteur = QStringLiteral("VERNAC Odilon");
    EXPECT_EQ(donnes(2), (std::vector<std::pair<int, QString>>{{FEgg::kCarteAuteur, auteur}, {FEgg::kAsCarreau, QString()}}));
}

TEST_F(EggTest, DemandeModaleDUnEcranDejaOuvert)
{
    egg.Show();
    for (int i = 0; i < 3; ++i)
        tic();
    int positionPendant = 0;
    bool modal = false;
    const bool ferme = outilsEcrans::pendantModal(egg, [&] { egg.ShowModal(); }, [&] {
        positionPendant = egg.PositionCarte();
        modal = egg.estVisible() && egg.fenetre()->isModal();
        egg.Unload();
    });
    EXPECT_TRUE(ferme);
    EXPECT_TRUE(modal);
    // Not loaded again: the card is where it was.
    EXPECT_EQ(positionPendant, 1320);
    EXPECT_FALSE(egg.estCharge());
}
