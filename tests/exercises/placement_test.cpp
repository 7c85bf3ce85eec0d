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

// Under every layout, each row of the screen shows what the engine's placement gives for it: the
// node count and the name's tooltip of a LAN row, the solution cell of every row; a link row
// keeps its count of 2, and its name's tooltip unless the placement writes one.
TEST_F(Placement, ChaqueLigneMontreLePlacementDuMoteur)
{
    struct Cas {
        Configuration configuration;
        std::vector<double> postes;
        std::vector<std::string> lan, wan;
    };
    const std::vector<Cas> cas = {
        {Configuration::Moyen, {100, 20, 10}, {"192.168.5.0/25", "192.168.5.128/27", "192.168.5.160/28"},
         {"192.168.5.176/30", "192.168.5.180/30"}},
        {Configuration::TresComplexe, {3000, 2500, 700, 300, 20, 5},
         {"10.45.0.0/20", "10.45.16.0/20", "10.45.32.0/22", "10.45.36.0/23", "10.45.38.0/27", "10.45.38.32/29"},
         {"10.45.38.40/30", "10.45.38.44/30", "10.45.38.48/30"}},
    };
    for (const Cas& c : cas) {
        engine::Exercice reference(c.configuration);
        reference.dNbPostesLAN = c.postes;
        reference.sSolLAN = c.lan;
        reference.sSolWAN = c.wan;
        const int nbLAN = engine::NbLAN(c.configuration);
        for (int k = 1; k <= engine::NbDispositions(c.configuration); ++k) {
            SCOPED_TRACE(nomConfiguration(c.configuration).toStdString() + " disposition " + std::to_string(k));
            const std::vector<engine::LigneEcran> lignes = engine::CalculePlacement(reference, k);
            ASSERT_EQ(int(lignes.size()), engine::NbLignes(c.configuration));
            FExercice vierge(c.configuration);
            vierge.Load();
            auto e = placer(c.configuration, c.postes, c.lan, c.wan, k);
            for (int i = 0; i < int(lignes.size()); ++i) {
                SCOPED_TRACE(i);
                const engine::LigneEcran& l = lignes[size_t(i)];
                EXPECT_EQ(l.bLigneLAN, i < nbLAN);
                EXPECT_EQ(t(*e, "LabPoste", i), l.bLigneLAN ? QString::fromStdString(l.sNbPostes) : QStringLiteral("2"));
                if (l.bInfoBulle) {
                    EXPECT_EQ(bulle(*e, "LabLAN", i), QString::fromStdString(l.sInfoBulle));
                }
                EXPECT_EQ(t(*e, "LSol", i), QString::fromStdString(l.sSolution));
            }
            // Names whose tooltip the placement does not write keep the design's.
            for (const QString& nom : {QStringLiteral("LabLAN"), QStringLiteral("LabWAN")}) {
                for (int i : vierge.indices(nom)) {
                    if (nom == QLatin1String("LabLAN") && lignes[size_t(i)].bInfoBulle)
                        continue;
                    EXPECT_EQ(e->label(nom, i)->toolTip(), vierge.label(nom, i)->toolTip()) << nom.toStdString() << i;
                }
            }
        }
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
