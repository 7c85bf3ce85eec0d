// What the student sees of the answer cells and their entry box on a real desktop: the whole
// title of the entry box, blocked answers that stay legible, and no tooltip on a blocked cell.
#include "EcranEssai.h"
#include "tests/support/AccesForm.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QInputDialog>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <functional>
#include <map>

using namespace essai;

namespace {

using Rendu = EcranEssai;

// What the real entry box showed for one row.
struct BoiteVue {
    QString titre, invite, defaut;
    QStringList boutons;
    int largeur = 0;
};

// Opens the real entry box of the row and notes it, then cancels it.
BoiteVue regarderBoite(FExercice& ecran, int ligne)
{
    BoiteVue vue;
    QObject contexte;   // no look is left pending once the click has returned
    std::function<void()> regarder = [&] {
        auto* boite = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!boite) {
            QTimer::singleShot(10, &contexte, regarder);
            return;
        }
        vue.titre = boite->windowTitle();
        vue.invite = boite->labelText();
        vue.defaut = boite->textValue();
        vue.largeur = boite->width();
        for (QPushButton* b : boite->findChildren<QPushButton*>())
            vue.boutons << b->text();
        boite->reject();
    };
    QTimer::singleShot(0, &contexte, regarder);
    essais::cliquer(ecran, QStringLiteral("LRep"), ligne);
    return vue;
}

TEST_P(Rendu, LaBoiteDeSaisieEstAssezLargePourTitreEntier)
{
    // The real boxes for a while, then the test's scripted ones again, whatever way the test ends.
    platform::DialoguesQt reelles;
    const essais::Substitution<platform::Dialogues*> enPlace(platform::setDialogues, &reelles);
    cliquer("BGenerer");
    cliquer("BCommencer");
    // A window manager's title bar, as openbox draws it by default: the title in the sans-serif
    // font, bold, 8 points, beside the window's icon and three buttons of about 18 pixels.
    QFont policeTitre(QStringLiteral("Sans Serif"));
    policeTitre.setStyleHint(QFont::SansSerif);
    policeTitre.setPointSizeF(8);
    policeTitre.setBold(true);
    for (int i = 0; i < N(); ++i) {
        SCOPED_TRACE(i);
        BoiteVue vue = regarderBoite(*ecran, i);
        ASSERT_TRUE(vue.titre.startsWith(QStringLiteral("Saisie de l'adresse réseau pour "))) << vue.titre.toStdString();
        EXPECT_GE(vue.largeur, QFontMetrics(policeTitre).horizontalAdvance(vue.titre) + 4 * 18) << vue.titre.toStdString();
        EXPECT_EQ(vue.invite, QStringLiteral("Tapez votre réponse sans espace : "));
        EXPECT_EQ(vue.defaut, QString());
        vue.boutons.sort();
        EXPECT_EQ(vue.boutons, (QStringList{QStringLiteral("Annuler"), QStringLiteral("OK")}));
    }
}

// The colours drawn in a cell, by how many pixels show each, inside its border.
std::map<QRgb, int> couleursDessinees(QWidget* w)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::map<QRgb, int> compte;
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            ++compte[image.pixel(x, y)];
    return compte;
}

TEST_P(Rendu, UneReponseBloqueeSeLitSurChaqueFondDeCase)
{
    const int ligne = 1;
    repondre([&](int i, const QString& s) { return i == ligne ? QStringLiteral("192.168.100.100/30") : s; });
    cliquer("BCorrection");
    platform::Etiquette* cellule = ecran->label(QStringLiteral("LRep"), ligne);
    ASSERT_FALSE(cellule->isEnabled());
    ASSERT_EQ(platform::couleurFond(cellule), ecran->config().couleurErreur);
    const QColor blanc(Qt::white);
    for (long fond : {exercices::kBlanc, exercices::kJaune, exercices::kRouge, exercices::kRougeClair}) {
        SCOPED_TRACE(QString::number(fond, 16).toStdString());
        platform::definirCouleurFond(cellule, fond);
        const QColor couleurFond = platform::couleurVB(fond);
        std::map<QRgb, int> couleurs = couleursDessinees(cellule);
        ASSERT_GT(couleurs[couleurFond.rgb()], 0);
        // The light emboss shows wherever the background is not itself white.
        if (couleurFond != blanc) {
            EXPECT_GT(couleurs[blanc.rgb()], 10);
        }
        // The text is the colour that most pixels show besides the background and the emboss.
        couleurs.erase(couleurFond.rgb());
        couleurs.erase(blanc.rgb());
        ASSERT_FALSE(couleurs.empty());
        const auto texte = std::max_element(couleurs.begin(), couleurs.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        const QColor couleurTexte = QColor::fromRgb(texte->first);
        EXPECT_GE(platform::contraste(couleurTexte, couleurFond), 3.0) << couleurTexte.name().toStdString();
        // Still the disabled look: a grey, not the dark blue of an open cell.
        EXPECT_EQ(couleurTexte.red(), couleurTexte.green());
        EXPECT_EQ(couleurTexte.green(), couleurTexte.blue());
    }
}

TEST(ContrasteDuTexteInactif, GrisClassiqueQuandIlSeLitSinonLePlusProche)
{
    EXPECT_NEAR(platform::contraste(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(platform::contraste(Qt::white, Qt::white), 1.0, 1e-9);
    struct Cas {
        long fond;
        int gris;   // the grey drawn on that background
    };
    // White and yellow keep the classic mid-grey; on the reds it darkens just enough.
    const Cas cas[] = {{exercices::kBlanc, 128}, {exercices::kJaune, 128}, {exercices::kRougeClair, 116},
                       {exercices::kRouge, 54}};
    for (const Cas& c : cas) {
        const QColor fond = platform::couleurVB(c.fond);
        const QColor gris = platform::couleurTexteInactif(fond);
        EXPECT_EQ(gris.name().toStdString(), QColor(c.gris, c.gris, c.gris).name().toStdString()) << fond.name().toStdString();
        EXPECT_GE(platform::contraste(gris, fond), 3.0);
        if (c.gris != 128) {
            const int plusClair = c.gris + 1;
            EXPECT_LT(platform::contraste(QColor(plusClair, plusClair, plusClair), fond), 3.0);
        }
    }
}

// Hides a tooltip at once (QToolTip::hideText lets it linger a moment).
void cacherBulle()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("qtooltip_label"))
            w->hide();
    }
}

TEST_P(Rendu, UneCaseBloqueeNeMontreAucuneBulle)
{
    const int ligne = 1;   // row 0 of FTresComplexe has no tooltip at all
    cliquer("BGenerer");
    platform::Etiquette* cellule = ecran->label(QStringLiteral("LRep"), ligne);
    ecran->Show();
    cacherBulle();
    ASSERT_FALSE(QToolTip::isVisible());
    auto survoler = [&] {
        const QPoint centre = cellule->rect().center();
        QHelpEvent survol(QEvent::ToolTip, centre, cellule->mapToGlobal(centre));
        QApplication::sendEvent(cellule, &survol);
    };
    ASSERT_FALSE(cellule->isEnabled());
    survoler();
    EXPECT_FALSE(QToolTip::isVisible());
    // The tooltip is kept for when the cell opens again.
    cliquer("BCommencer");
    survoler();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Cliquez sur la zone pour saisir votre valeur"));
    cacherBulle();
}

ECRANS_ESSAI(Rendu);

} // namespace
