// The message screen, the clock and date lines, the day-equals-hour test, the pointer, the
// placing of windows and the help file.
#include "OutilsEcrans.h"

#include "platform/system/Dialogues.h"
#include "platform/forms/Ecran.h"
#include "platform/system/Horloge.h"
#include "platform/system/Ouvreur.h"
#include "shell/FMessage.h"
#include "shell/basVOPresentation.h"
#include "shell/basVOTOOLSAppli.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/HorlogeFixe.h"
#include "tests/support/OuvreurEnregistreur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;
using namespace basVOPresentation;
using namespace basVOTOOLSAppli;
using outilsEcrans::pendantModal;

namespace {

// Reads one picture of the PictMsg array as a QImage so that pixels can be compared; element 0 is
// the one the message shows and elements 1 to 7 are the catalogue it copies from.
QImage imageDe(Form& f, int index)
{
    return f.picture(QStringLiteral("PictMsg"), index)->image().toImage();
}

// A borderless screen with the labels that the clock and title routines look for.
class FLignes : public Form {
public:
    FLignes() : Form(QStringLiteral("FLignes")) {}
    // Client size; with no border the form's Width and Height equal these, which the centring
    // tests assert before their arithmetic.
    int largeur = 9240, hauteur = 4050;
    bool avecLabels = true;

protected:
    Design design() const override
    {
        Design d;
        d.bordure(vbBSNoneForm, false, false, false);
        d.client(largeur, hauteur);
        // Turned off to build a screen lacking the four labels, so the clock and title routines
        // can be checked to do nothing there.
        if (avecLabels) {
            for (const char* nom : {"L_Societe", "L_Heure", "L_Titre", "L_Date"})
                d.label(QString::fromLatin1(nom)).place(0, 0, 3000, 375).texte(QStringLiteral("x"));
        }
        return d;
    }
};

TEST(Presentation, LeMessageMontreSonTexteSonImageEtSesLignesEtAttendOk)
{
    shell::FMessage& f = shell::EcranMessage();
    bool vu = false;
    bool revenu = false;
    // The first lambda opens the modal message and the second runs while it is shown; `revenu`
    // still false there proves AfficheMessage does not return before OK is clicked.
    const bool ferme = pendantModal(
        f,
        [&] {
            AfficheMessage(QStringLiteral("Une seule instance de programme doit être active"), 3, QString(), QString());
            revenu = true;
        },
        [&] {
            vu = f.estVisible();
            EXPECT_FALSE(revenu);
            EXPECT_EQ(f.Caption(), QStringLiteral("[Quillfern] Informations ..."));
            EXPECT_EQ(f.label(QStringLiteral("LTexte"))->text(), QStringLiteral("Une seule instance de programme doit être active"));
            EXPECT_EQ(f.label(QStringLiteral("Lstr1"))->text(), QString());
            EXPECT_EQ(f.label(QStringLiteral("LStr2"))->text(), QString());
            EXPECT_FALSE(imageDe(f, 3).isNull());
            // The index argument picks catalogue picture 3, which must be copied into the shown
            // picture 0.
            EXPECT_EQ(imageDe(f, 0), imageDe(f, 3));
            // The window offers no close box: OK is the way out, and it has the focus.
            EXPECT_FALSE(f.fenetre()->windowFlags() & Qt::WindowCloseButtonHint);
            EXPECT_EQ(f.fenetre()->focusWidget(), f.bouton(QStringLiteral("BOk")));
            EXPECT_TRUE(f.estCharge());
            essais::cliquer(f, QStringLiteral("BOk"));
        });
    EXPECT_TRUE(ferme);
    EXPECT_TRUE(vu);
    // Clicking OK unloads the message screen, not just hides it.
    EXPECT_FALSE(f.estCharge());
}

TEST(Presentation, UnSecondMessageNeMontreQueSonPropreContenu)
{
    shell::FMessage& f = shell::EcranMessage();
    QImage premiere;
    pendantModal(f, [] { AfficheMessage(QStringLiteral("Premier"), 1, QStringLiteral("a"), QStringLiteral("b")); },
                 [&] {
                     // Keeps the first message's picture (catalogue 1) so the second message can
                     // be checked to replace it.
                     premiere = imageDe(f, 0);
                     essais::cliquer(f, QStringLiteral("BOk"));
                 });
    pendantModal(f, [] { AfficheMessage(QStringLiteral("Second"), 6, QStringLiteral("c"), QString()); }, [&] {
        EXPECT_EQ(f.label(QStringLiteral("LTexte"))->text(), QStringLiteral("Second"));
        EXPECT_EQ(f.label(QStringLiteral("Lstr1"))->text(), QStringLiteral("c"));
        // An empty fourth argument must clear the line that "b" filled in the first message.
        EXPECT_EQ(f.label(QStringLiteral("LStr2"))->text(), QString());
        EXPECT_EQ(imageDe(f, 0), imageDe(f, 6));
        EXPECT_NE(imageDe(f, 0), premiere);
        essais::cliquer(f, QStringLiteral("BOk"));
    });
}

TEST(Presentation, LeCatalogueTientSeptImagesDistinctes)
{
    shell::FMessage& f = shell::EcranMessage();
    // Loaded outside any message so the catalogue can be read directly, and unloaded after so
    // later tests find it unloaded.
    f.Load();
    for (int i = 1; i <= 7; ++i) {
        ASSERT_FALSE(imageDe(f, i).isNull()) << i;
        EXPECT_EQ(imageDe(f, i).size(), QSize(32, 32)) << i;
        // Each picture is compared with every earlier one: 21 pairs for 7 pictures.
        for (int j = 1; j < i; ++j)
            EXPECT_NE(imageDe(f, i), imageDe(f, j)) << i << " " << j;
    }
    f.Unload();
}

TEST(Presentation, UnIndexSansImageNeMontreRienSansEchouer)
{
    shell::FMessage& f = shell::EcranMessage();
    // 8 lies past the seven-picture catalogue and -1 below it; both must leave picture 0 empty and
    // still close on OK.
    for (int index : {8, -1}) {
        const bool ferme = pendantModal(f, [index] { AfficheMessage(QStringLiteral("Texte"), index, QString(), QString()); },
                                        [&] {
                                            EXPECT_TRUE(f.picture(QStringLiteral("PictMsg"), 0)->image().isNull()) << index;
                                            essais::cliquer(f, QStringLiteral("BOk"));
                                        });
        EXPECT_TRUE(ferme);
    }
}

TEST(Presentation, LignesDHeureEtDeTitreDepuisLHorloge)
{
    // Fixed at 9 October 2013, 07:05:03: the time line is zero-padded hh:mm:ss and the date line
    // dd/MM/yyyy inside " Date : " and a trailing space.
    HorlogeFixeEnPlace horloge(QDateTime(QDate(2013, 10, 9), QTime(7, 5, 3)));
    FLignes f;
    f.Load();
    AfficheHeure(f);
    // An empty title still gets one space on each side, giving two spaces.
    AfficheTitre(f, QString());
    EXPECT_EQ(f.label(QStringLiteral("L_Heure"))->text(), QStringLiteral("07:05:03"));
    EXPECT_EQ(f.label(QStringLiteral("L_Societe"))->text(), QString());
    EXPECT_EQ(f.label(QStringLiteral("L_Titre"))->text(), QStringLiteral("  "));
    EXPECT_EQ(f.label(QStringLiteral("L_Date"))->text(), QStringLiteral(" Date : 09/10/2013 "));
    AfficheTitre(f, QStringLiteral("Menu"));
    EXPECT_EQ(f.label(QStringLiteral("L_Titre"))->text(), QStringLiteral(" Menu "));
}

TEST(Presentation, HeureEtTitreSurUnEcranSansLesLabelsNeFontRien)
{
    FLignes f;
    f.avecLabels = false;
    f.Load();
    AfficheHeure(f);
    AfficheTitre(f, QStringLiteral("x"));
    // The label is absent, and the two calls above must not fail on it.
    EXPECT_EQ(f.label(QStringLiteral("L_Heure")), nullptr);
}

TEST(JourEgalHeure, JourDuMoisContreLHeure)
{
    struct Cas {
        QDateTime instant;
        bool attendu;
    };
    // Day 9 at 9:30 and day 14 at 14:05 match; days 19 and 1 against hours 9 and 0 do not; day 23
    // at 23:59:59 shows minutes and seconds are ignored.
    const Cas cas[] = {
        {QDateTime(QDate(2013, 10, 9), QTime(9, 30)), true},
        {QDateTime(QDate(2013, 10, 19), QTime(9, 30)), false},
        {QDateTime(QDate(2013, 10, 14), QTime(14, 5)), true},
        {QDateTime(QDate(2013, 10, 14), QTime(15, 5)), false},
        {QDateTime(QDate(2013, 10, 1), QTime(0, 59)), false},
        {QDateTime(QDate(2013, 10, 23), QTime(23, 59, 59)), true},
    };
    for (const Cas& c : cas) {
        // A fresh clock each pass, put back when the pass ends.
        HorlogeFixeEnPlace horloge(c.instant);
        EXPECT_EQ(JourEgalHeure(), c.attendu) << c.instant.toString().toStdString();
    }
}

class Fenetres : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Screen size and pointer are process-wide, so they are reset here to keep one test from
        // leaking into the next.
        DefinirTailleEcran(0, 0);
        PointeurSouris(vbDefault);
    }
};

TEST_F(Fenetres, CentrageDUnEcranCalculsDetailles)
{
    DefinirTailleEcran(15360, 11520);
    FLignes f;
    f.Load();
    ASSERT_EQ(f.Width(), 9240);
    ASSERT_EQ(f.Height(), 4050);
    CentreForm(f);
    // (15360 - 9240) / 2 = 3060 and (11520 - 4050) / 2 = 3735; the size itself must not change.
    EXPECT_EQ(f.Left(), 3060);
    EXPECT_EQ(f.Top(), 3735);
    EXPECT_EQ(f.Width(), 9240);
    EXPECT_EQ(f.Height(), 4050);
}

TEST_F(Fenetres, UnEcranPlusGrandQueLEcranPhysiqueALaPlaceNegative)
{
    DefinirTailleEcran(15360, 11520);
    FLignes f;
    f.largeur = 18360;
    f.hauteur = 12720;
    f.Load();
    CentreForm(f);
    // (15360 - 18360) / 2 = -1500 and (11520 - 12720) / 2 = -600: a form larger than the screen is
    // not clamped to 0.
    EXPECT_EQ(f.Left(), -1500);
    EXPECT_EQ(f.Top(), -600);
}

TEST_F(Fenetres, RoutinesDeDebutDeChargement)
{
    DefinirTailleEcran(15360, 11520);
    FLignes pixels, principale;
    pixels.Load();
    principale.Load();

    // Shows the hourglass, centres the form and keeps twips; InitFormPixels below does the same
    // but switches to pixels with the scale's origin at 0, 0.
    InitFormPrincipale(principale);
    EXPECT_EQ(PointeurCourant(), vbHourglass);
    EXPECT_EQ(principale.Left(), 3060);
    EXPECT_EQ(ModeEchelle(principale), vbTwips);

    PointeurNormal(principale);
    EXPECT_EQ(PointeurCourant(), vbDefault);

    InitFormPixels(pixels);
    EXPECT_EQ(PointeurCourant(), vbHourglass);
    EXPECT_EQ(pixels.Top(), 3735);
    EXPECT_EQ(ModeEchelle(pixels), vbPixels);
    EXPECT_EQ(EchelleGauche(pixels), 0);
    EXPECT_EQ(EchelleHaut(pixels), 0);
}

class Aide : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        ancien = QDir::currentPath();
        // The help file is given by bare name, so the test runs inside the scratch folder;
        // TearDown restores the folder before the members are destroyed, so the scratch folder is
        // left before it is removed.
        QDir::setCurrent(dossier.path());
    }
    void TearDown() override { QDir::setCurrent(ancien); }
    QTemporaryDir dossier;
    QString ancien;
    OuvreurEnregistreurEnPlace ouvreur;
    DialoguesScriptesEnPlace boites;
};

TEST_F(Aide, LeNomSeulOuvreLeFichierDuDossierCourant)
{
    QFile fichier(QStringLiteral("Tarvik.hlp"));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    // An empty file is enough: only its presence is checked.
    fichier.close();
    AfficheAide(nullptr, QStringLiteral("Tarvik.hlp"));
    ASSERT_EQ(ouvreur.ouvertures.size(), 1u);
    // The bare name is resolved against the current folder and opened as a local-file URL.
    EXPECT_EQ(ouvreur.ouvertures[0], QUrl::fromLocalFile(QDir(dossier.path()).absoluteFilePath(QStringLiteral("Tarvik.hlp"))));
    EXPECT_TRUE(boites.messages.empty());
}

TEST_F(Aide, UnFichierAbsentEstSignaleEtRienNeSOuvre)
{
    // No file was created, so AfficheAide must show one message naming the file and open nothing.
    AfficheAide(nullptr, QStringLiteral("Tarvik.hlp"));
    EXPECT_TRUE(ouvreur.ouvertures.empty());
    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_TRUE(boites.messages[0].texte.contains(QStringLiteral("Tarvik.hlp")));
}

} // namespace
