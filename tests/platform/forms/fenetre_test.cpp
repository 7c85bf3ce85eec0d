// The window of a form: what the window manager is asked to draw (title bar buttons, in the
// decorations as well as in the functions), the border that a window without title bar draws
// itself, and the close that a window manager may still send.
#include "platform/forms/Form.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

using I = IndicesMotif;

struct CasFenetre {
    const char* nom;
    int bordure;
    bool titre;   // a caption in the design
    bool boite, min, max;
    Qt::WindowFlags boutons;   // the title bar's buttons among Qt's flags
    I attendu;
};

// A screen with a given window and one label filling its client area.
class FFenetre : public Form {
public:
    FFenetre(int bordure, bool titre, bool boite = false) : Form(QStringLiteral("FFenetre"))
    {
        Design d;
        if (titre)
            d.caption = QStringLiteral("Fenêtre");
        d.bordure(bordure, boite, false, false);
        d.client(3000, 1500).fond(0x00FFFF);
        definirDesign(d);
    }
    std::vector<int> modes;
    int annuler = 0;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        modes.push_back(UnloadMode);
        Cancel = annuler;
    }
};

} // namespace

TEST(Fenetre, BoutonsDeLaBarreDeTitreDansLesDecorationsEtLesFonctions)
{
    constexpr Qt::WindowFlags aucun;
    const CasFenetre cas[] = {
        // The message screen, the rising-card screen: a sizable border, no control box.
        {"sans boite, redimensionnable", vbSizable, true, false, true, true, aucun,
         {I::kFonctions | I::kDecorations, I::kFonctionDeplacer | I::kFonctionRedimensionner,
          I::kDecorBord | I::kDecorPoignees | I::kDecorTitre}},
        // The about box: a fixed dialog border, no control box (min and max are ignored then).
        {"sans boite, dialogue fixe", vbFixedDialog, true, false, false, false, aucun,
         {I::kFonctions | I::kDecorations, I::kFonctionDeplacer, I::kDecorBord | I::kDecorTitre}},
        // The menu and the exercise screens.
        {"boite, reduire et agrandir", vbSizable, true, true, true, true,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         {I::kFonctions | I::kDecorations,
          I::kFonctionDeplacer | I::kFonctionRedimensionner | I::kFonctionFermer | I::kFonctionReduire | I::kFonctionAgrandir,
          I::kDecorBord | I::kDecorPoignees | I::kDecorTitre | I::kDecorMenu | I::kDecorReduire | I::kDecorAgrandir}},
        {"boite seule, bord simple", vbFixedSingleForm, true, true, false, false,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
         {I::kFonctions | I::kDecorations, I::kFonctionDeplacer | I::kFonctionFermer,
          I::kDecorBord | I::kDecorTitre | I::kDecorMenu}},
        // The control box alone keeps a title bar without caption.
        {"boite sans titre", vbFixedDialog, false, true, false, false,
         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
         {I::kFonctions | I::kDecorations, I::kFonctionDeplacer | I::kFonctionFermer,
          I::kDecorBord | I::kDecorTitre | I::kDecorMenu}},
        // The splash and the goodbye screen: no title bar, no decoration at all.
        {"sans barre de titre", vbFixedSingleForm, false, false, false, false, aucun, {I::kDecorations, 0, 0}},
    };
    const Qt::WindowFlags tousBoutons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    for (const CasFenetre& c : cas) {
        Design d;
        if (c.titre)
            d.caption = QStringLiteral("Titre");
        d.bordure(c.bordure, c.boite, c.min, c.max);
        const I h = indicesMotif(d);
        EXPECT_EQ(h.champs, c.attendu.champs) << c.nom;
        EXPECT_EQ(h.fonctions, c.attendu.fonctions) << c.nom;
        EXPECT_EQ(h.decorations, c.attendu.decorations) << c.nom;
        const Qt::WindowFlags drapeaux = drapeauxFenetre(d);
        EXPECT_EQ(drapeaux & tousBoutons, c.boutons) << c.nom;
        EXPECT_EQ(bool(drapeaux & Qt::FramelessWindowHint), !d.aBarreTitre()) << c.nom;
    }
}

TEST(Fenetre, SansBarreDeTitreLaFenetreDessineLaBordureDeSonStyle)
{
    struct Cas {
        int bordure;
        int epaisseur;
    };
    // The splash (fixed single), the goodbye screen (fixed dialog); with a title bar the window
    // manager draws the frame.
    for (const Cas& c : {Cas{vbFixedSingleForm, 1}, Cas{vbFixedDialog, 3}, Cas{vbSizable, 4}, Cas{vbBSNoneForm, 0}}) {
        FFenetre f(c.bordure, false);
        f.Load();
        FenetreForm* w = f.fenetre();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->epaisseurBordure(), c.epaisseur) << c.bordure;
        // The client area keeps the design's size; the border lies around it.
        EXPECT_EQ(f.zoneClient()->geometry(), QRect(c.epaisseur, c.epaisseur, 200, 100)) << c.bordure;
        EXPECT_EQ(w->size(), QSize(200 + 2 * c.epaisseur, 100 + 2 * c.epaisseur)) << c.bordure;
        EXPECT_EQ(f.Width(), PixelsEnTwips(200 + 2 * c.epaisseur)) << c.bordure;

        const QImage image = w->grab().toImage();
        const QString fond = couleurVB(0x00FFFF).name();
        auto pixel = [&image](int x, int y) { return QColor(image.pixel(x, y)).name(); };
        const QPoint coins[] = {{0, 0}, {image.width() - 1, image.height() - 1}};
        for (const QPoint& p : coins) {
            if (c.epaisseur == 0)
                EXPECT_EQ(pixel(p.x(), p.y()), fond) << c.bordure;
            else
                EXPECT_NE(pixel(p.x(), p.y()), fond) << c.bordure << " " << p.x();
        }
        EXPECT_EQ(pixel(c.epaisseur, c.epaisseur), fond) << c.bordure;
        if (c.bordure == vbFixedSingleForm) {
            EXPECT_EQ(pixel(0, 50), couleurVB(vbWindowFrame).name());
        } else if (c.bordure == vbFixedDialog) {
            // Raised: light outside at the top and left, dark at the bottom and right.
            EXPECT_EQ(pixel(0, 50), couleurVB(0x80000016L).name());          // 3D light
            EXPECT_EQ(pixel(1, 50), couleurVB(0x80000014L).name());          // 3D highlight
            EXPECT_EQ(pixel(image.width() - 1, 50), couleurVB(0x80000015L).name());   // 3D dark shadow
            EXPECT_EQ(pixel(image.width() - 2, 50), couleurVB(vbButtonShadow).name());
            EXPECT_EQ(pixel(2, 50), couleurVB(vbButtonFace).name());
        }
        f.Unload();
    }

    FFenetre titre(vbFixedDialog, true);
    titre.Load();
    EXPECT_EQ(titre.fenetre()->epaisseurBordure(), 0);
    EXPECT_EQ(titre.zoneClient()->geometry(), QRect(0, 0, 200, 100));
    titre.Unload();
}

TEST(Fenetre, SansBoiteDeControleUneFermetureDuGestionnaireDeFenetresPasseParQueryUnload)
{
    FFenetre f(vbSizable, true, false);
    f.Show();
    // Alt+F4 needs the control box...
    QTest::keyClick(f.fenetre(), Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(f.modes.empty());
    EXPECT_TRUE(f.estCharge());
    // ... but a window manager that draws a close button anyway sends a close request.
    f.annuler = 1;
    f.fenetre()->close();
    EXPECT_EQ(f.modes, std::vector<int>{vbFormControlMenu});
    EXPECT_TRUE(f.estVisible());
    f.annuler = 0;
    f.fenetre()->close();
    EXPECT_EQ(f.modes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu}));
    EXPECT_FALSE(f.estCharge());
}
