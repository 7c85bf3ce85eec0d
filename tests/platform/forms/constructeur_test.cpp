// The builder: a fault of a screen's design (a control given twice, a container or a parent menu
// that the design lacks) stops the load with the screen's and the control's names, as a missing
// control does, instead of a screen that loads with a control missing or misplaced.
#include "platform/forms/Form.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class FDemo : public Form {
public:
    explicit FDemo(const Design& d) : Form(QStringLiteral("FDemo")) { definirDesign(d); }
};

void charger(const Design& d)
{
    FDemo f(d);
    f.Load();
}

} // namespace

TEST(ConstructeurDeathTest, UnControleEnDoubleArreteLeChargement)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Design d;
    d.cadre(QStringLiteral("Frame1")).place(0, 0, 3000, 3000);
    for (int i = 0; i < 3; ++i)
        d.label(QStringLiteral("Label1"), i).dans(QStringLiteral("Frame1")).place(120, 240 + 300 * i, 1500, 255);
    Design double_ = d;
    double_.label(QStringLiteral("Label1"), 2).place(120, 2400, 1500, 255);
    EXPECT_DEATH(charger(double_), "L'écran FDemo a deux contrôles Label1\\(2\\)");

    // A menu under a control's name would hide the control from every lookup.
    Design menu = d;
    menu.menu(QStringLiteral("MNUFichier"), QStringLiteral("&Fichier"));
    menu.menu(QStringLiteral("Frame1"), QStringLiteral("&Quitter"), QStringLiteral("MNUFichier"));
    EXPECT_DEATH(charger(menu), "L'écran FDemo a deux contrôles Frame1");
}

TEST(ConstructeurDeathTest, UnConteneurManquantArreteLeChargement)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Design sans;
    sans.label(QStringLiteral("Label1"), 0).dans(QStringLiteral("Frame1")).place(120, 240, 1500, 255);
    EXPECT_DEATH(charger(sans), "L'écran FDemo n'a pas de conteneur Frame1 pour le contrôle Label1\\(0\\)");

    // An element of a container array that the design lacks.
    Design element;
    element.picture(QStringLiteral("Pic"), 0).place(0, 0, 1500, 1500);
    element.label(QStringLiteral("LabR")).dans(QStringLiteral("Pic"), 1).place(0, 0, 600, 255);
    EXPECT_DEATH(charger(element), "L'écran FDemo n'a pas de conteneur Pic\\(1\\) pour le contrôle LabR");

    // A control that holds no other is no container.
    Design label;
    label.label(QStringLiteral("Label2")).place(0, 0, 1500, 1500);
    label.label(QStringLiteral("Label1")).dans(QStringLiteral("Label2")).place(0, 0, 600, 255);
    EXPECT_DEATH(charger(label), "L'écran FDemo n'a pas de conteneur Label2 pour le contrôle Label1");
}

TEST(ConstructeurDeathTest, UnMenuParentManquantArreteLeChargement)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Design d;
    d.menu(QStringLiteral("MNUFichier"), QStringLiteral("&Fichier"));
    d.menu(QStringLiteral("MNU_Quitter"), QStringLiteral("&Quitter"), QStringLiteral("MNUFichierr"));
    EXPECT_DEATH(charger(d), "L'écran FDemo n'a pas de menu MNUFichierr pour le menu MNU_Quitter");
}
