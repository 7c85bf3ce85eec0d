// The splash of the launcher, driven through its handlers on the offscreen platform.
#include "launcher/BoiteMessage.h"
#include "launcher/Echec.h"
#include "launcher/FLanceur.h"
#include "launcher/basMain.h"
#include "tests/common/DossierOctets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace bremolin;

namespace {

// Sets an environment variable for the life of the object.
class VariableEnPlace {
public:
    // qputenv copies the value, but only the pointer to the name is kept, so the name must outlive
    // the object; the string literals used here do. On destruction the variable is removed,
    // whatever it held before.
    VariableEnPlace(const char* nom, const QByteArray& valeur) : nom_(nom) { qputenv(nom_, valeur); }
    ~VariableEnPlace() { qunsetenv(nom_); }

private:
    const char* nom_;
};

// A launcher whose start of the main program is recorded and answered with a given failure.
struct Essai {
    // Members are built in declaration order, so the scripted box and the fields the callback
    // reads exist before lanceur is constructed, and a message shown during that construction is
    // already caught.
    BoiteMessageScriptee boite;
    std::vector<QString> demarrages;
    // A default Echec counts as a successful start: with it the ten-second handler shows no
    // message and ends with result 0.
    Echec reponse;
    // The callback captures this and reads reponse on each call, so a test may set reponse after
    // construction, as long as it does so before Bok_Click or Timer1_Timer runs.
    FLanceur lanceur{[this](const QString& chemin) {
        demarrages.push_back(chemin);
        return reponse;
    }};

    // Shows the splash and waits until it is on screen.
    bool Afficher()
    {
        lanceur.show();
        // Returns false if the window is not exposed within the default timeout; callers assert on
        // it so that the visibility checks mean something.
        return QTest::qWaitForWindowExposed(&lanceur);
    }
};

// The four labels that stay hidden for the whole splash, checked in two tests.
std::vector<QLabel*> LabelsCaches(const FLanceur& f)
{
    return {f.LProgramNom, f.Label2, f.LAuteur, f.LVersion};
}

} // namespace

class Lanceur : public ::testing::Test {
protected:
    // Fills gNomProgram, gVersion and the main program's path before each test, since the
    // assertions read those globals.
    void SetUp() override { InitialiserIdentite(); }
};

TEST_F(Lanceur, IdentiteVientDeLExecutable)
{
    EXPECT_EQ(gNomProgram, QStringLiteral("launcher_tests"));
    EXPECT_EQ(gappli, gNomProgram);
    EXPECT_EQ(gVersion, QStringLiteral("Ver 1.00 (32bits)"));
    // The main program sits beside the test executable, under its name with ".vo" added.
    EXPECT_EQ(CheminProgrammePrincipal(),
              QCoreApplication::applicationDirPath() + QStringLiteral("/launcher_tests.vo"));
}

TEST_F(Lanceur, FenetreAuDemarrage)
{
    Essai e;
    FLanceur& f = e.lanceur;
    ASSERT_TRUE(e.Afficher());

    EXPECT_FALSE(f.termine());
    EXPECT_EQ(f.size(), QSize(442, 225));
    EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f.PLogoRVN->size(), QSize(181, 188));
    EXPECT_FALSE(f.PLogoRVN->pixmap().isNull());
    EXPECT_TRUE(f.PLogoRVN->isVisible());
    EXPECT_FALSE(f.windowIcon().pixmap(32, 32).isNull());

    EXPECT_EQ(f.Label1->text(), QStringLiteral("Chargement en cours ..."));
    EXPECT_EQ(f.Label3->text(), QStringLiteral("Veuillez patienter SVP ..."));
    EXPECT_TRUE(f.Label1->isVisible());
    // The alternation starts with Label1 shown and Label3 hidden.
    EXPECT_FALSE(f.Label3->isVisible());
    // Each message fits its place at the size given, so neither is cut.
    for (QLabel* l : {f.Label1, f.Label3})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->text().toStdString();

    EXPECT_FALSE(f.Bok->isVisible());
    for (QLabel* l : LabelsCaches(f))
        EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString();
    EXPECT_EQ(f.LProgramNom->text(), gNomProgram);
    EXPECT_EQ(f.LVersion->text(), gVersion);

    // Ten seconds from creation to the start; the messages swap every second.
    EXPECT_TRUE(f.Timer1->isActive());
    // Ten seconds before the start and one second per message swap, both in milliseconds.
    EXPECT_EQ(f.Timer1->interval(), 10000);
    EXPECT_TRUE(f.Timer2->isActive());
    EXPECT_EQ(f.Timer2->interval(), 1000);
    EXPECT_TRUE(e.demarrages.empty());
}

TEST_F(Lanceur, LesDeuxMessagesAlternentUnSeulVisible)
{
    Essai e;
    FLanceur& f = e.lanceur;
    ASSERT_TRUE(e.Afficher());

    for (int seconde = 1; seconde <= 9; ++seconde) {
        // Calls the one-second handler directly rather than waiting. After call 1 Label3 shows,
        // after call 2 Label1 shows again, and so on, with exactly one of the two visible each
        // time.
        f.Timer2_Timer();
        const bool attenduLabel3 = seconde % 2 == 1;
        EXPECT_EQ(f.Label3->isVisible(), attenduLabel3) << "seconde " << seconde;
        EXPECT_EQ(f.Label1->isVisible(), !attenduLabel3) << "seconde " << seconde;
        for (QLabel* l : LabelsCaches(f))
            EXPECT_FALSE(l->isVisible()) << l->objectName().toStdString() << " seconde " << seconde;
        EXPECT_FALSE(f.Bok->isVisible());
    }
    EXPECT_TRUE(e.demarrages.empty());
    EXPECT_FALSE(f.termine());
}

TEST_F(Lanceur, NiLesTouchesNiLesClicsNeChangentLeCours)
{
    Essai e;
    FLanceur& f = e.lanceur;
    ASSERT_TRUE(e.Afficher());
    // Activates the frameless window so that the key clicks reach it.
    f.activateWindow();

    // Escape would close an ordinary dialog, Enter would press its default button.
    for (Qt::Key touche : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(&f, touche);
    // The explicit element type lets pointers to different widget classes share one list.
    for (QWidget* w : std::initializer_list<QWidget*>{&f, f.Picture1, f.PLogoRVN, f.Label1})
        QTest::mouseClick(w, Qt::LeftButton);
    // Runs any queued reaction to the keys and clicks before the checks.
    QCoreApplication::processEvents();

    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.termine());
    EXPECT_TRUE(e.demarrages.empty());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_TRUE(f.Label1->isVisible());
}

TEST_F(Lanceur, ApresDixSecondesDemarreLeProgrammeEtSeTermine)
{
    Essai e;
    FLanceur& f = e.lanceur;
    ASSERT_TRUE(e.Afficher());

    // Fires the ten-second handler at once. Expected: one start on the main path, no message,
    // result 0, window hidden and both timers stopped.
    f.Timer1_Timer();

    ASSERT_EQ(e.demarrages.size(), 1u);
    EXPECT_EQ(e.demarrages[0], CheminProgrammePrincipal());
    EXPECT_TRUE(e.boite.messages.empty());
    EXPECT_TRUE(f.termine());
    EXPECT_EQ(f.result(), 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Timer2->isActive());
}

TEST_F(Lanceur, UnDemarrageEchoueDonneSonMessageEtTermine)
{
    // Both variables hold for the whole test; the failure titles are built from them.
    const VariableEnPlace mail("BREMOLIN_AUTHOR_MAIL", "prof@ecole.example");
    const VariableEnPlace web("BREMOLIN_AUTHOR_WEB", "http://ecole.example/tarvik");
    const QString titreMail = QStringLiteral(" Prévenir l'auteur : prof@ecole.example");
    // For each failure number, the exact message and title. The four file errors show their number
    // and description with the mail title, while kErreurInattendue shows a fixed message with the
    // web-site title.
    const struct {
        int numero;
        QString texte;
        QString titre;
    } cas[] = {
        {kErreurFichierIntrouvable, QStringLiteral("erreur number: 53 - description : Fichier introuvable"), titreMail},
        {kErreurPermissionRefusee, QStringLiteral("erreur number: 70 - description : Permission refusée"), titreMail},
        {kErreurAccesChemin, QStringLiteral("erreur number: 75 - description : Erreur d'accès au chemin/fichier"),
         titreMail},
        {kErreurAppelIncorrect,
         QStringLiteral("erreur number: 5 - description : Appel de procédure ou argument incorrect"), titreMail},
        {kErreurInattendue, QStringLiteral("Il manque le fichier DLL suivant : Asycfilt.dll"),
         QStringLiteral(" Site web de l'auteur : http://ecole.example/tarvik")},
    };
    for (const auto& c : cas) {
        // A fresh Essai per case, so each case starts with no recorded message and a splash that
        // has not finished.
        Essai e;
        e.reponse = EchecNumero(c.numero);
        e.lanceur.show();
        // Starts through the button handler rather than the timer; the splash was shown first so
        // that isVisible being false proves it was hidden.
        e.lanceur.Bok_Click();

        ASSERT_EQ(e.boite.messages.size(), 1u) << c.numero;
        EXPECT_EQ(e.boite.messages[0].texte, c.texte);
        EXPECT_EQ(e.boite.messages[0].titre, c.titre);
        EXPECT_TRUE(e.lanceur.termine());
        EXPECT_NE(e.lanceur.result(), 0);
        EXPECT_FALSE(e.lanceur.isVisible());
    }
}

TEST_F(Lanceur, SansAdresseDansLEnvironnementLesTitresGardentCellesDeLaConstruction)
{
    // With the mail variable gone, the title must still hold an address. Only the prefix and an
    // '@' are checked, because the address comes from construction.
    qunsetenv("BREMOLIN_AUTHOR_MAIL");
    Essai e;
    e.reponse = EchecNumero(kErreurFichierIntrouvable);
    e.lanceur.Bok_Click();
    ASSERT_EQ(e.boite.messages.size(), 1u);
    const QString titre = e.boite.messages[0].titre;
    EXPECT_TRUE(titre.startsWith(QStringLiteral(" Prévenir l'auteur : ")));
    EXPECT_TRUE(titre.contains(QLatin1Char('@'))) << titre.toStdString();
}

TEST_F(Lanceur, UnLogoIlliblePendantLeChargementTermineSansRienDemarrer)
{
    BoiteMessageScriptee boite;
    int demarrages = 0;
    // The second argument names the logo resource. An unreadable one makes the constructor itself
    // show the message and finish. The local box is declared first so that it catches the message,
    // and the start callback is never reached.
    FLanceur f(
        [&](const QString&) {
            ++demarrages;
            return Echec{};
        },
        QStringLiteral(":/launcher/absent.svg"));

    ASSERT_EQ(boite.messages.size(), 1u);
    EXPECT_EQ(boite.messages[0].texte, QStringLiteral("Il manque le fichier DLL suivant : Asycfilt.dll"));
    EXPECT_TRUE(boite.messages[0].titre.startsWith(QStringLiteral(" Site web de l'auteur : ")));
    EXPECT_TRUE(f.termine());
    EXPECT_NE(f.result(), 0);
    EXPECT_EQ(demarrages, 0);
}

// The real start, on files of a temporary folder.
class Demarrage : public ::testing::Test {
protected:
    // Removed with its contents when each test ends.
    QTemporaryDir dossier;

    // Writes a file with owner read and write rights, plus execute when asked, and returns its
    // path. It uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns
    // a value.
    QString Fichier(const QString& nom, const QByteArray& contenu, bool executable)
    {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
        f.close();
        QFile::Permissions droits = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            droits |= QFile::ExeOwner;
        f.setPermissions(droits);
        return chemin;
    }
};

TEST_F(Demarrage, LesFichiersQuiNePeuventPasEtreLancesDonnentLeurNumero)
{
    // A folder carrying the program's name, to give the path-access failure.
    ASSERT_TRUE(QDir(dossier.path()).mkdir(QStringLiteral("dossier.vo")));
    const QString marque = dossier.filePath(QStringLiteral("marque"));
    // Creates marque if it ever runs. The final check proves that none of the four cases ran
    // anything.
    const QByteArray script = "#!/bin/sh\n: > '" + marque.toUtf8() + "'\n";
    const struct {
        QString chemin;
        int numero;
    } cas[] = {
        {dossier.filePath(QStringLiteral("absent.vo")), kErreurFichierIntrouvable},
        {dossier.filePath(QStringLiteral("dossier.vo")), kErreurAccesChemin},
        {Fichier(QStringLiteral("non-executable.vo"), script, false), kErreurPermissionRefusee},
        // No interpreter line: only a shell would run it, and the launcher uses none.
        {Fichier(QStringLiteral("sans-interpreteur.vo"), ": > '" + marque.toUtf8() + "'\n", true),
         kErreurAppelIncorrect},
    };
    for (const auto& c : cas) {
        const Echec echec = DemarrerProgramme(c.chemin);
        EXPECT_EQ(echec.numero, c.numero) << c.chemin.toStdString();
        // Each failure carries the same description that EchecNumero gives for its number.
        EXPECT_EQ(echec.description, EchecNumero(c.numero).description);
        EXPECT_FALSE(echec.description.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(marque));
}

TEST_F(Demarrage, UnProgrammeLanceNeRecoitAucunArgumentEtNEstPasAttendu)
{
    const QString marque = dossier.filePath(QStringLiteral("arguments"));
    // The script polls for feu every 0.05 s, up to 600 times, which is about 30 s.
    const QString feu = dossier.filePath(QStringLiteral("feu"));
    // Writes its arguments only once the test has seen the start return (or after half a
    // minute, so that a start that waited for it ends and is seen).
    const QString chemin = Fichier(QStringLiteral("principal.vo"),
                                   "#!/bin/sh\nn=0\nwhile [ ! -e '" + feu.toUtf8() +
                                       "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                                       "printf '%s\\n' \"$#\" \"$@\" > '" + marque.toUtf8() +
                                       ".tmp'\nmv '" + marque.toUtf8() + ".tmp' '" + marque.toUtf8() + "'\n",
                                   true);
    const Echec echec = DemarrerProgramme(chemin);
    EXPECT_TRUE(echec.ok()) << echec.numero;
    // The start has returned while feu is still absent, so an existing marque would mean the start
    // waited for the script.
    EXPECT_FALSE(QFile::exists(marque)) << "the start waited for the program";
    // Creating feu releases the script.
    Fichier(QStringLiteral("feu"), "", false);
    // The script writes to a .tmp file and then renames it, so marque only appears once it is
    // complete.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marque); }, 10000));
    QFile f(marque);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // "0\n" means $# was zero and no argument lines followed.
    EXPECT_EQ(f.readAll(), QByteArray("0\n"));
}

TEST_F(Demarrage, UnDossierAuNomQuiNEstPasDeLUtf8EstTrouveDepuisSesOctets)
{
    // "café" written in Latin-1, as an archive made on another system leaves it.
    const DossierOctets latin1(QFile::encodeName(dossier.path()) + "/caf\xE9");
    // The folder is made from raw bytes, without passing through QString.
    ASSERT_TRUE(latin1.cree());
    ASSERT_TRUE(latin1.ecrire("essai.vo", "#!/bin/sh\n: > '" + latin1.fichier("marque") + "'\n", 0700));

    // Maps a byte path to its folder as a QString, or to an empty string when that cannot be done.
    const QString dossierLanceur = DossierDepuisOctets(latin1.fichier("essai"));
    ASSERT_FALSE(dossierLanceur.isEmpty());
    const Echec echec = DemarrerProgramme(QDir(dossierLanceur).absoluteFilePath(QStringLiteral("essai.vo")));
    EXPECT_TRUE(echec.ok()) << echec.numero;
    EXPECT_TRUE(QTest::qWaitFor([&] { return latin1.existe("marque"); }, 10000));

    // A folder that cannot be known starts nothing and says the file is missing.
    EXPECT_EQ(DossierDepuisOctets(QByteArray()), QString());
    // Empty and relative byte paths both give an empty folder.
    EXPECT_EQ(DossierDepuisOctets("relatif/essai"), QString());
    // An empty path fails as a missing file, and nothing is started.
    EXPECT_EQ(DemarrerProgramme(QString()).numero, kErreurFichierIntrouvable);
}
