// Handles: a screen's handlers reach their controls through members filled at the load; a
// control that the design lacks stops the program at the load, naming the screen and the control,
// instead of a crash at the click that would use it.
#include "platform/forms/Form.h"
#include "tests/support/AccesForm.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FPoignees : public Form {
public:
    explicit FPoignees(bool avecLTitre = true) : Form(QStringLiteral("FPoignees")), avecLTitre_(avecLTitre) {}
    Poignee<Etiquette> LTitre{this, "LTitre"};
    Poignee<Bouton> BOk{this, "BOk"};
    Tableau<Etiquette> LRep{this, "LRep"};
    // A heading that only one configuration of a screen has.
    Poignee<Etiquette> LEntete{this, "LEntete", kFacultatif};

protected:
    Design design() const override
    {
        Design d;
        if (avecLTitre_)
            d.label(QStringLiteral("LTitre")).place(0, 0, 1500, 255);
        d.bouton(QStringLiteral("BOk")).place(0, 300, 1500, 495);
        for (int i = 0; i < 3; ++i)
            d.label(QStringLiteral("LRep"), i).place(0, 900 + 300 * i, 1500, 255);
        return d;
    }

private:
    bool avecLTitre_;
};

// A handle of another kind than the design's control.
struct FGenre : FPoignees {
    Poignee<Bouton> LTitreBouton{this, "LTitre"};
};

} // namespace

TEST(Poignees, RempliesAuChargementEtVideesAuDechargement)
{
    FPoignees f;
    EXPECT_EQ(f.LTitre.siCharge(), nullptr);
    f.Load();
    EXPECT_EQ(f.LTitre.get(), f.label(QStringLiteral("LTitre")));
    EXPECT_EQ(f.BOk.get(), f.bouton(QStringLiteral("BOk")));
    EXPECT_EQ(f.LRep[2], f.label(QStringLiteral("LRep"), 2));
    EXPECT_EQ(f.LRep.siExiste(3), nullptr);
    EXPECT_EQ(f.LEntete.siCharge(), nullptr);
    EXPECT_EQ(essais::controlesDesPoignees(f),
              (QStringList{QStringLiteral("LTitre"), QStringLiteral("BOk"), QStringLiteral("LRep(0)"),
                           QStringLiteral("LRep(1)"), QStringLiteral("LRep(2)")}));
    f.Unload();
    EXPECT_EQ(f.LTitre.siCharge(), nullptr);
    EXPECT_TRUE(essais::controlesDesPoignees(f).isEmpty());
    // Loaded again: new controls, new handles.
    f.Load();
    EXPECT_EQ(f.LTitre.get(), f.label(QStringLiteral("LTitre")));
    f.Unload();
}

TEST(PoigneesDeathTest, UnControleManquantArreteAuChargementEnNommantLEcranEtLeControle)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            FPoignees f(false);
            f.Load();
        },
        "FPoignees.*LTitre");
    // Another kind than the handle's is a missing control too.
    EXPECT_DEATH(
        {
            FGenre f;
            f.Load();
        },
        "FPoignees.*LTitre");
    EXPECT_DEATH(
        {
            FPoignees f;
            f.LTitre->setText(QStringLiteral("x"));
        },
        "FPoignees.*pas chargé.*LTitre");
    EXPECT_DEATH(
        {
            FPoignees f;
            f.Load();
            f.LRep[5]->clear();
        },
        "FPoignees.*LRep\\(5\\)");
}
