// Placement of a generated exercise on the rows of the screen, with the layout drawn fixed.
#include "EcranEssai.h"

#include "exercises/engine/Disposition.h"

using namespace essai;

namespace {

class Placement : public ::testing::Test {
protected:
    void TearDown() override { engine::DefinitTirageAleatoire({}); }

    // Loads a screen, fills its record and places it under layout k.
    std::unique_ptr<FExercice> placer(Configuration c, const std::vector<double>& nbPostes,
                                      const std::vector<std::string>& solLAN, const std::vector<std::string>& solWAN,
                                      int k)
    {
        auto ecran = std::make_unique<FExercice>(c);
        ecran->Load();
        ecran->ex.dNbPostesLAN = nbPostes;
        ecran->ex.sSolLAN = solLAN;
        ecran->ex.sSolWAN = solWAN;
        std::vector<std::pair<double, double>> tirages;
        engine::DefinitTirageAleatoire([&tirages, k](double a, double b) {
            tirages.emplace_back(a, b);
            return double(k);
        });
        ecran->RemplirEcran();
        engine::DefinitTirageAleatoire({});
        EXPECT_EQ(tirages.size(), 1u);
        if (!tirages.empty()) {
            EXPECT_EQ(tirages[0], std::make_pair(1.0, double(engine::NbDispositions(c))));
        }
        return ecran;
    }

    static QString t(const FExercice& e, const char* nom, int i) { return e.label(QString::fromLatin1(nom), i)->text(); }
    static QString bulle(const FExercice& e, const char* nom, int i)
    {
        return e.label(QString::fromLatin1(nom), i)->toolTip();
    }
};

TEST_F(Placement, MoyenDisposition5)
{
    auto e = placer(Configuration::Moyen, {100, 20, 10}, {"192.168.5.0/25", "192.168.5.128/27", "192.168.5.160/28"},
                    {"192.168.5.176/30", "192.168.5.180/30"}, 5);
    const char* postes[] = {"10", "100", "20"};
    const char* solutions[] = {"192.168.5.160/28", "192.168.5.0/25", "192.168.5.128/27", "192.168.5.176/30",
                               "192.168.5.180/30"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(t(*e, "LabPoste", i), QString::fromLatin1(postes[i])) << i;
        EXPECT_EQ(bulle(*e, "LabLAN", i), QStringLiteral("Nombre d'hôtes : ") + QString::fromLatin1(postes[i])) << i;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(t(*e, "LSol", i), QString::fromLatin1(solutions[i])) << i;
    // The link rows keep their count and their names stay without tooltip.
    EXPECT_EQ(t(*e, "LabPoste", 3), QStringLiteral("2"));
    EXPECT_EQ(t(*e, "LabPoste", 4), QStringLiteral("2"));
    EXPECT_EQ(bulle(*e, "LabWAN", 0), QString());
    EXPECT_EQ(bulle(*e, "LabWAN", 1), QString());
    EXPECT_EQ(t(*e, "LabLAN", 0), QStringLiteral("LAN-A"));
}

TEST_F(Placement, TresComplexeDisposition6)
{
    auto e = placer(Configuration::TresComplexe, {3000, 2500, 700, 300, 20, 5},
                    {"10.45.0.0/20", "10.45.16.0/20", "10.45.32.0/22", "10.45.36.0/23", "10.45.38.0/27", "10.45.38.32/29"},
                    {"10.45.38.40/30", "10.45.38.44/30", "10.45.38.48/30"}, 6);
    const char* postes[] = {"300", "700", "2500", "5", "20", "3000"};
    const char* solutions[] = {"10.45.36.0/23", "10.45.32.0/22", "10.45.16.0/20", "10.45.38.32/29", "10.45.38.0/27",
                               "10.45.0.0/20", "10.45.38.40/30", "10.45.38.44/30", "10.45.38.48/30"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(t(*e, "LabPoste", i), QString::fromLatin1(postes[i])) << i;
        EXPECT_EQ(bulle(*e, "LabLAN", i), QStringLiteral("Nombre d'adresses :") + QString::fromLatin1(postes[i])) << i;
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(t(*e, "LSol", i), QString::fromLatin1(solutions[i])) << i;
    for (int i = 6; i < 9; ++i) {
        EXPECT_EQ(bulle(*e, "LabLAN", i), QStringLiteral("Nombre d'adresses : 2")) << i;
        EXPECT_EQ(t(*e, "LabPoste", i), QStringLiteral("2")) << i;
    }
}

TEST_F(Placement, ChaquePlacementEcritChaqueLigneDuMemeLAN)
{
    // Every layout of both screens: count, tooltip and solution of a row come from one LAN, and
    // a second placement replaces every text of the first.
    for (Configuration c : {Configuration::Moyen, Configuration::TresComplexe}) {
        const int nbLAN = engine::NbLAN(c);
        std::vector<double> postes;
        std::vector<std::string> sols;
        for (int m = 0; m < nbLAN; ++m) {
            postes.push_back(2 + m);
            sols.push_back("sol" + std::to_string(m + 1));
        }
        std::vector<std::string> liens(engine::NbWAN(c));
        for (size_t w = 0; w < liens.size(); ++w)
            liens[w] = "lien" + std::to_string(w + 1);
        for (int k = 1; k <= engine::NbDispositions(c); ++k) {
            SCOPED_TRACE(nomConfiguration(c).toStdString() + " disposition " + std::to_string(k));
            auto e = placer(c, postes, sols, liens, k);
            for (int i = 0; i < nbLAN; ++i) {
                const int m = engine::LANDeLaLigne(c, k, i) - 1;
                ASSERT_GE(m, 0);
                EXPECT_EQ(t(*e, "LabPoste", i), QString::number(2 + m));
                EXPECT_TRUE(bulle(*e, "LabLAN", i).endsWith(QString::number(2 + m)));
                EXPECT_EQ(t(*e, "LSol", i), QStringLiteral("sol%1").arg(m + 1));
            }
            for (size_t w = 0; w < liens.size(); ++w)
                EXPECT_EQ(t(*e, "LSol", nbLAN + int(w)), QString::fromStdString(liens[w]));
        }
    }
}

} // namespace
