// The goodbye screen: its greeting, the version and author line, the hourglass, and the end of
// the whole program three seconds after it opens.
#include "OutilsEcrans.h"

#include "platform/forms/Ecran.h"
#include "shell/FAuRevoir.h"
#include "shell/FPrincipal.h"
#include "shell/basVOTOOLSAppli.h"
#include "shell/basvoPrincipal.h"
#include "tests/support/AccesForm.h"
#include "tests/support/FinInterceptee.h"

using namespace platform;
using shell::EcranAuRevoir;
using shell::FAuRevoir;

namespace {

// Another screen left open: it must go with the end, without its close events.
class FOuvert : public Form {
public:
    FOuvert() : Form(QStringLiteral("FOuvert")) {}
    int demandes = 0;
    // This counts close queries and leaves Cancel alone, so it never refuses; the tests expect a
    // count of 0 because the end unloads screens without these events.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        (void)Cancel;
        (void)UnloadMode;
        ++demandes;
    }
};

class AuRevoir : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Identity and version are set before each test because the author line is built from the
        // version text.
        basvoPrincipal::DefinirIdentite();
        basvoPrincipal::gVersion = basvoPrincipal::ConstruireVersion();
    }
    void TearDown() override
    {
        // The goodbye screen shows the hourglass, so the pointer is put back to the default after
        // each test along with the screen.
        EcranAuRevoir().abandonner();
        DefinirPointeur(vbDefault);
    }
    // This catches the program's end, so Fin is counted instead of really ending the test run.
    FinInterceptee fin;
};

TEST_F(AuRevoir, MontreSalutVersionEtAuteurSousLeSablier)
{
    FAuRevoir& f = EcranAuRevoir();
    f.Load();
    f.Show();
    EXPECT_EQ(f.label(QStringLiteral("LReponse"))->text(), QStringLiteral("Au revoir"));
    EXPECT_EQ(f.label(QStringLiteral("LAuteur"))->text(), QStringLiteral("Ver 1.0.9 du : 09-10-2013 - VERNAC Odilon"));
    EXPECT_EQ(PointeurCourant(), vbHourglass);
    EXPECT_TRUE(f.fenetre()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.zoneClient()->size(), QSize(504, 148));
    EXPECT_FALSE(f.picture(QStringLiteral("PReponse"))->image().isNull());
    EXPECT_FALSE(f.bouton(QStringLiteral("BOk"))->isVisible());
    Minuterie* t = f.minuterie(QStringLiteral("Timer1"));
    ASSERT_TRUE(t->tourne());
    // The countdown is 3000 ms, and nothing has ended yet because no tick has fired.
    EXPECT_EQ(t->Interval(), 3000);
    EXPECT_EQ(fin.appels, 0);
}

TEST_F(AuRevoir, LaLigneDeLAuteurGardeSesTreizeCaracteres)
{
    basVOTOOLSAppli::gAuteur = QStringLiteral("Ode");
    // The author part keeps thirteen characters: "Ode" is padded with ten spaces.
    EXPECT_EQ(FAuRevoir::TexteAuteur(), QStringLiteral("Ver 1.0.9 du : 09-10-2013 - Ode          "));
}

TEST_F(AuRevoir, LeTicTermineLeProgrammeAvecChaqueEcranOuvert)
{
    FOuvert autre;
    autre.Show();
    FAuRevoir& f = EcranAuRevoir();
    f.Show();
    // One tick ends everything: Fin is called once, the pointer is back to the default, and both
    // screens are unloaded.
    ASSERT_TRUE(essais::declencherTimer(f, QStringLiteral("Timer1")));
    EXPECT_EQ(fin.appels, 1);
    EXPECT_EQ(PointeurCourant(), vbDefault);
    EXPECT_FALSE(f.estCharge());
    EXPECT_FALSE(autre.estCharge());
    EXPECT_EQ(autre.demandes, 0);
}

TEST_F(AuRevoir, QuitterTermineLeProgrammeTroisSecondesPlusTardSansSecondAuRevoir)
{
    shell::FPrincipal& menu = shell::EcranPrincipal();
    menu.Show();
    // The menu's BFin button is what opens the goodbye screen.
    ASSERT_TRUE(essais::cliquer(menu, QStringLiteral("BFin")));
    FAuRevoir& f = EcranAuRevoir();
    ASSERT_TRUE(f.estVisible());
    // Showing it again changes nothing: the countdown goes on.
    f.Show();
    EXPECT_TRUE(f.minuterie(QStringLiteral("Timer1"))->tourne());
    EXPECT_EQ(PointeurCourant(), vbHourglass);
    ASSERT_TRUE(essais::declencherTimer(f, QStringLiteral("Timer1")));
    EXPECT_EQ(fin.appels, 1);
    // The end also unloads the menu.
    EXPECT_FALSE(menu.estCharge());
}

} // namespace
