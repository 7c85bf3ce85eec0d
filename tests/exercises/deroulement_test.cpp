// The run of one exercise on either screen: the states that the buttons lead through, the
// generation, the entry dialog and its outcomes, the correction and the rules message.
#include "EcranEssai.h"
#include "tests/support/AccesForm.h"
#include "tests/support/DialoguesScriptes.h"

#include <QTest>
#include <set>

using namespace essai;

namespace {

using Deroulement = EcranEssai;

// The state that the buttons and the table show after a sequence of clicks.
struct Etat {
    // Each flag is read back from the screen below: the three buttons' enabled state, whether the
    // last answer cell is enabled, whether the first solution is shown, and whether the error
    // count is shown.
    bool commencer, fin, correction, casesOuvertes, solutions, compte;
    bool operator==(const Etat& o) const
    {
        return commencer == o.commencer && fin == o.fin && correction == o.correction &&
               casesOuvertes == o.casesOuvertes && solutions == o.solutions && compte == o.compte;
    }
};

// Lets gtest print an Etat when EXPECT_EQ fails; the flags print as 0 or 1, since the stream is
// not set to boolalpha.
std::ostream& operator<<(std::ostream& os, const Etat& e)
{
    return os << "{commencer " << e.commencer << ", fin " << e.fin << ", correction " << e.correction << ", cases "
              << e.casesOuvertes << ", solutions " << e.solutions << ", compte " << e.compte << "}";
}

// Every case starts from a freshly loaded screen and plays its letters in order, then compares the
// flags. For example "GCFK" ends with [Correction] still enabled and the solutions and the count
// shown, and "GCFKK" proves that a second correction changes nothing.
TEST_P(Deroulement, SuitesDEvenementsMenentAuxEtatsAttendus)
{
    // G [Générer], C [Je commence], F [J'ai terminé], K [Correction].
    struct Cas {
        const char* suite;
        Etat attendu;
    };
    // The flags are in the order of Etat: commencer, fin, correction, casesOuvertes, solutions,
    // compte.
    const Cas cas[] = {
        {"", {false, false, false, false, false, false}},
        {"G", {true, false, false, false, false, false}},
        {"GC", {false, true, false, true, false, false}},
        {"GCF", {false, false, true, false, false, false}},
        {"GCFK", {false, false, true, false, true, true}},
        {"GCFKK", {false, false, true, false, true, true}},
        {"GCFKG", {true, false, false, false, false, false}},
        {"GG", {true, false, false, false, false, false}},
        // [Générer] during the entry leaves it open and enables [Je commence] as well.
        {"GCG", {true, true, false, true, false, false}},
        {"GCGF", {true, false, true, false, false, false}},
        {"GCGFC", {false, true, true, true, false, false}},
        {"GCGFKC", {false, true, true, true, true, true}},
    };
    // at() throws on a letter that has no entry here, so a mistyped sequence cannot pass silently.
    const std::map<char, const char*> boutons = {
        {'G', "BGenerer"}, {'C', "BCommencer"}, {'F', "BFin"}, {'K', "BCorrection"}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.suite);
        // Unload then Load clears what the previous case left. The draws are not seeded again, so
        // each case may see another exercise.
        ecran->Unload();
        ecran->Load();
        // cliquer gives false for a button that is not enabled, and this ASSERT then ends the
        // whole test rather than the current case only.
        for (const char* e = c.suite; *e; ++e)
            ASSERT_TRUE(essais::cliquer(*ecran, QString::fromLatin1(boutons.at(*e)))) << "bouton inactif : " << *e;
        // casesOuvertes is read from the last row and solutions from row 0; the loop below then
        // holds every row to the same two flags.
        const Etat vu{actif("BCommencer"), actif("BFin"), actif("BCorrection"),
                      ecran->label(QStringLiteral("LRep"), N() - 1)->isEnabled(), visible("LSol", 0),
                      visible("LNberreur")};
        EXPECT_EQ(vu, c.attendu);
        for (int i = 0; i < N(); ++i) {
            EXPECT_EQ(ecran->label(QStringLiteral("LRep"), i)->isEnabled(), c.attendu.casesOuvertes) << "ligne " << i;
            EXPECT_EQ(visible("LSol", i), c.attendu.solutions) << "ligne " << i;
        }
        EXPECT_EQ(visible("LNbErreurCommentaire"), c.attendu.compte);
        // label() can give null because LabSolution is not on every screen; when it exists, its
        // visibility follows the solutions flag.
        if (auto* entete = ecran->label(QStringLiteral("LabSolution"))) {
            EXPECT_EQ(entete->isVisibleTo(ecran->fenetre()), c.attendu.solutions);
        }
        // These three buttons stay enabled in every state of the table.
        for (const char* b : {"BGenerer", "BInfo", "BRetour"})
            EXPECT_TRUE(actif(b)) << b;
    }
}

// Row 0 is answered wrong, so the correction counts one error. The two ASSERTs make sure that
// state was really reached before [Générer] is checked to undo all of it.
TEST_P(Deroulement, GenererApresUneCorrectionRepartDeZero)
{
    repondre([](int i, const QString& s) { return i == 0 ? QStringLiteral("faux") : s; });
    cliquer("BCorrection");
    ASSERT_TRUE(visageEst("ImaGagne1"));
    ASSERT_EQ(fond("LRep", 0), ecran->config().couleurErreur);

    // After this click every trace of the corrected exercise must be gone: answers, colours,
    // solutions, count, face, the error counter and the stored answers.
    cliquer("BGenerer");
    for (int i = 0; i < N(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texte("LRep", i), QString());
        EXPECT_EQ(fond("LRep", i), exercices::kBlanc);
        EXPECT_EQ(couleur("LabPoste", i), exercices::kRouge);
        EXPECT_FALSE(visible("LSol", i));
    }
    EXPECT_FALSE(visible("LNberreur"));
    EXPECT_FALSE(visible("LNbErreurCommentaire"));
    EXPECT_TRUE(visageEst("ImaNeutre"));
    EXPECT_EQ(ecran->ex.iNbErreur, 0);
    // Comparing with N default strings checks both that every stored answer is empty and that
    // there are exactly N of them.
    EXPECT_EQ(ecran->ex.sReponse, std::vector<std::string>(N()));
    EXPECT_EQ(texte("Lcommentaire"), QStringLiteral("Le nombre de noeuds est indiqué en ROUGE sur le schéma. \r\n"
                                                    "Quand vous êtes prêt, cliquez sur [Je commence]"));
}

// Twenty draws from the fixture's fixed seed, so a layout fault shows up on more than one
// exercise.
TEST_P(Deroulement, GenererMontreLeReseauEtPlaceChaqueLANSurUneLigne)
{
    for (int tour = 0; tour < 20; ++tour) {
        cliquer("BGenerer");
        const engine::Exercice& ex = ecran->ex;
        const QString reseau = QString::fromStdString(ex.sReseauGlobal);
        ASSERT_EQ(reseau, QStringLiteral("%1.%2.%3.%4 /%5").arg(ex.iOctet1).arg(ex.iOctet2).arg(ex.iOctet3).arg(ex.iOctet4).arg(ex.iMasqueGlobal));
        // FMoyen shows the bare network and a fixed frame caption; the other screen prefixes the
        // label and puts the network into the caption, followed by one blank.
        if (GetParam() == Configuration::Moyen) {
            EXPECT_EQ(texte("LabResGlobal"), reseau);
            EXPECT_EQ(platform::caption(ecran->cadre(QStringLiteral("Frame1"))),
                      QStringLiteral("Votre plan d'adressage ...   "));
        } else {
            EXPECT_EQ(texte("LabResGlobal"), QStringLiteral("Adresse réseau : ") + reseau);
            EXPECT_EQ(platform::caption(ecran->cadre(QStringLiteral("Frame1"))),
                      QStringLiteral("Votre plan d'adressage pour : ") + reseau + QStringLiteral(" "));
        }
        // Each LAN row shows the count and holds the solution of one LAN, each LAN on one row.
        std::set<int> places;
        // For each LAN row, the inner loop looks for a LAN whose solution and host count both
        // match the row and that no earlier row has claimed; trouve keeps the last such LAN. The
        // set stops two rows from claiming one LAN, so the rows must be an arrangement of all the
        // LANs.
        for (int i = 0; i < ecran->config().nbLAN(); ++i) {
            int trouve = -1;
            for (int m = 0; m < ecran->config().nbLAN(); ++m) {
                if (texte("LSol", i) == QString::fromStdString(ex.sSolLAN[m]) &&
                    texte("LabPoste", i) == QString::fromStdString(engine::TexteEntier(ex.dNbPostesLAN[m])) &&
                    !places.count(m))
                    trouve = m;
            }
            ASSERT_GE(trouve, 0) << "ligne " << i << " : " << texte("LabPoste", i).toStdString();
            places.insert(trouve);
        }
        // Link rows come after the LAN rows and, unlike the LANs, keep the drawn order: row nbLAN
        // + w holds sSolWAN[w] and always shows a count of 2.
        for (int w = 0; w < engine::NbWAN(GetParam()); ++w) {
            const int i = ecran->config().nbLAN() + w;
            EXPECT_EQ(texte("LSol", i), QString::fromStdString(ex.sSolWAN[w]));
            EXPECT_EQ(texte("LabPoste", i), QStringLiteral("2"));
        }
    }
}

// A cell's entry with a scripted box that also notes the cell's colour while the box is open.
class BoitesQuiRegardent : public platform::DialoguesScriptes {
public:
    // Called at the start of every InputBox, before the scripted answer is given, so it sees the
    // screen while the box is open; when empty, nothing is called.
    std::function<void()> pendant;
    QString InputBox(const QString& invite, const QString& titre, const QString& defaut) override
    {
        if (pendant)
            pendant();
        // The scripted base then supplies the answer, so reponsesSaisies and saisies keep working
        // as in the fixture's boxes.
        return DialoguesScriptes::InputBox(invite, titre, defaut);
    }
};

TEST_P(Deroulement, SaisieDUneReponseSelonCeQuiEtaitLaEtCeQuiEstTape)
{
    using namespace exercices;
    struct Cas {
        const char* nom;
        const char* avant;   // the answer already in the cell ("" for none)
        const char* tape;    // what the box returns ("" for a cancel or an empty field)
        // The expected cell text, which is also the expected stored answer.
        const char* apres;
        // Expected text colour of the row's node count: red only while the row has no answer.
        long couleurNombre;
    };
    // An empty return never erases a previous answer, and a typed text is kept exactly, blanks
    // included.
    const Cas cas[] = {
        {"nouvelle réponse", "", "10.1.0.0/24", "10.1.0.0/24", kBleuFonce},
        {"réponse remplacée", "10.1.0.0/24", "10.2.0.0/24", "10.2.0.0/24", kBleuFonce},
        {"gardée telle quelle", "10.1.0.0/24", "10.1.0.0/24", "10.1.0.0/24", kBleuFonce},
        {"annulée sur une réponse", "10.1.0.0/24", "", "10.1.0.0/24", kBleuFonce},
        {"annulée sans réponse", "", "", "", kRouge},
        {"tapée telle quelle, blancs compris", "", "  x /24 ", "  x /24 ", kBleuFonce},
    };
    // regard replaces the fixture's boxes through platform::setDialogues for the rest of the test,
    // so pendant can run inside the box.
    BoitesQuiRegardent regard;
    const essais::Substitution<platform::Dialogues*> enPlace(platform::setDialogues, &regard);
    cliquer("BGenerer");
    cliquer("BCommencer");
    // Every case works on row 1.
    const int ligne = 1;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString avant = QString::fromUtf8(c.avant), tape = QString::fromUtf8(c.tape),
                      apres = QString::fromUtf8(c.apres);
        // An earlier answer is put in by a first scripted entry; an empty one needs no step, since
        // the cell was emptied by [Générer] at the end of the previous case.
        if (!avant.isEmpty()) {
            regard.reponsesSaisies = {avant};
            cliquer("LRep", ligne);
        }
        ASSERT_EQ(texte("LRep", ligne), avant);
        // Starting at -1, the yellow check below fails if the callback never ran.
        long pendant = -1;
        regard.pendant = [&] { pendant = fond("LRep", ligne); };
        // Cleared so the size check counts only the click under test, not the preparing one.
        regard.saisies.clear();
        regard.reponsesSaisies = {tape};
        cliquer("LRep", ligne);
        // Removed so the preparing click of the next case does not overwrite the noted colour.
        regard.pendant = nullptr;

        // Exactly one box, whose default text is the previous answer, with the cell yellow while
        // it is open and white again after it closes.
        ASSERT_EQ(regard.saisies.size(), 1u);
        EXPECT_EQ(regard.saisies[0].invite, QStringLiteral("Tapez votre réponse sans espace : "));
        EXPECT_EQ(regard.saisies[0].defaut, avant);
        EXPECT_EQ(pendant, kJaune);
        EXPECT_EQ(texte("LRep", ligne), apres);
        EXPECT_EQ(QString::fromStdString(ecran->ex.sReponse[ligne]), apres);
        EXPECT_EQ(fond("LRep", ligne), kBlanc);
        EXPECT_EQ(couleur("LabPoste", ligne), c.couleurNombre);
        // The answer colour is only checked when the cell holds a text.
        if (!apres.isEmpty()) {
            EXPECT_EQ(couleur("LRep", ligne), kBleuFonce);
        }
        // Back to an empty cell for the next case: only [Générer] empties a cell.
        cliquer("BGenerer");
    }
}

// LAN rows title the box with the row's name and its node count. The first link row differs by
// screen: FMoyen gives "WAN-Y (2 adresses).", while the other screen's row name carries three
// leading blanks, hence four blanks after "pour".
TEST_P(Deroulement, TitreDeLaSaisieParSorteDeLigne)
{
    cliquer("BGenerer");
    cliquer("BCommencer");
    const int lan = 0;
    // The first link row, since the link rows follow the LAN rows.
    const int lien = ecran->config().nbLAN();
    const QString debut = QStringLiteral("Saisie de l'adresse réseau pour ");
    const QString attenduLAN = debut + texte("LabLAN1", lan) + QStringLiteral(" (") + texte("LabPoste", lan) +
                               QStringLiteral(" adresses).");
    const QString attenduLien = GetParam() == Configuration::Moyen
                                    ? debut + QStringLiteral("WAN-Y (2 adresses).")
                                    : QStringLiteral("Saisie de l'adresse réseau pour    WAN-1 (2 adresses).");
    // Without these two checks, an empty count or a doubled blank could make the LAN title built
    // above look right.
    ASSERT_FALSE(texte("LabPoste", lan).isEmpty());
    ASSERT_FALSE(texte("LabPoste", lan).startsWith(QLatin1Char(' ')));
    // The answer cell and the node count on the diagram open the same dialog.
    cliquer("LRep", lan);
    cliquer("LabPoste", lan);
    cliquer("LRep", lien);
    cliquer("LabPoste", lien);
    // Four clicks, four boxes: each pair of clicks on one row must give one title.
    ASSERT_EQ(boites.saisies.size(), 4u);
    EXPECT_EQ(boites.saisies[0].titre, attenduLAN);
    EXPECT_EQ(boites.saisies[1].titre, attenduLAN);
    EXPECT_EQ(boites.saisies[2].titre, attenduLien);
    EXPECT_EQ(boites.saisies[3].titre, attenduLien);
}

// Before and after the entry, real mouse clicks on every answer cell and node count must open no
// box and change nothing.
TEST_P(Deroulement, ClicsHorsDeLaSaisieNeFontRien)
{
    // The window is shown so QTest's mouse events reach the widgets.
    ecran->Show();
    auto cliquerSouris = [this](const char* nom, int i) {
        QWidget* w = ecran->widget(QString::fromLatin1(nom), i);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    };
    // Notes row 0's text, background and count colour, clicks every cell and count, then expects
    // no box and row 0 unchanged; only row 0 is compared.
    auto rienNeSeFait = [&](const char* moment) {
        SCOPED_TRACE(moment);
        const QString avant = texte("LRep", 0);
        const long fondAvant = fond("LRep", 0);
        const long couleurAvant = couleur("LabPoste", 0);
        for (int i = 0; i < N(); ++i) {
            cliquerSouris("LRep", i);
            cliquerSouris("LabPoste", i);
        }
        EXPECT_TRUE(boites.saisies.empty());
        EXPECT_EQ(texte("LRep", 0), avant);
        EXPECT_EQ(fond("LRep", 0), fondAvant);
        EXPECT_EQ(couleur("LabPoste", 0), couleurAvant);
    };
    rienNeSeFait("à l'ouverture");
    cliquer("BGenerer");
    rienNeSeFait("avant [Je commence]");
    cliquer("BCommencer");
    // During the entry the same kind of mouse click does open one box, which shows the negative
    // checks are not passing just because clicks never arrive. The record is then cleared so the
    // later checks start from empty.
    boites.reponsesSaisies = {QStringLiteral("10.0.0.0/8")};
    cliquerSouris("LabPoste", 0);   // the real click path does reach the dialog during the entry
    ASSERT_EQ(boites.saisies.size(), 1u);
    boites.saisies.clear();
    cliquer("BFin");
    rienNeSeFait("après [J'ai terminé]");
    cliquer("BCorrection");
    rienNeSeFait("après [Correction]");
}

// The table fixes, per screen, the word after the count and the face at each tested number of
// errors: for FMoyen one error still gives ImaGagne1 and four give ImaPerdu, for the very complex
// screen two still give ImaGagne1 and six give ImaPerdu. The largest case makes every row wrong.
TEST_P(Deroulement, CorrectionCompteLesErreursEtChoisitLeVisage)
{
    const bool moyen = GetParam() == Configuration::Moyen;
    struct Cas {
        int fausses;
        const char* mot;
        const char* visage;
    };
    const std::vector<Cas> cas = moyen ? std::vector<Cas>{{0, "erreur", "ImaGagne1"}, {1, "erreur", "ImaGagne1"},
                                                          {2, "erreurs", "ImaNeutre"}, {3, "erreurs", "ImaNeutre"},
                                                          {4, "erreurs", "ImaPerdu"}, {5, "erreurs", "ImaPerdu"}}
                                       : std::vector<Cas>{{0, "erreur", "ImaGagne1"}, {2, "erreurs", "ImaGagne1"},
                                                          {3, "erreurs", "ImaNeutre"}, {5, "erreurs", "ImaNeutre"},
                                                          {6, "erreurs", "ImaPerdu"}, {9, "erreurs", "ImaPerdu"}};
    // Each case calls repondre, whose first click on [Générer] drops the previous case's answers.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.fausses);
        // Wrong rows from the last one up; an even row is left unanswered, an odd one typed wrong.
        repondre([&](int i, const QString& s) {
            // For example on FMoyen, with five rows and two wrong: rows 3 and 4 are wrong, row 4
            // left empty and row 3 given the solution plus "x", so both kinds count as errors.
            if (i < N() - c.fausses)
                return s;
            return i % 2 == 0 ? QString() : s + QStringLiteral("x");
        });
        // Correcting twice must give the same count, so a second correction does not add errors
        // again.
        for (int fois = 0; fois < 2; ++fois) {
            cliquer("BCorrection");
            EXPECT_EQ(texte("LNberreur"), QString::number(c.fausses));
            EXPECT_EQ(texte("LNbErreurCommentaire"), QString::fromUtf8(c.mot));
            EXPECT_TRUE(visible("LNberreur"));
            EXPECT_TRUE(visible("LNbErreurCommentaire"));
            EXPECT_TRUE(visageEst(c.visage));
            EXPECT_EQ(ecran->ex.iNbErreur, c.fausses);
            // Correct rows stay white; wrong rows take the screen's error colour.
            for (int i = 0; i < N(); ++i)
                EXPECT_EQ(fond("LRep", i), i < N() - c.fausses ? exercices::kBlanc : ecran->config().couleurErreur)
                    << "ligne " << i;
        }
        // [Correction] stays enabled after correcting.
        EXPECT_TRUE(actif("BCorrection"));
        EXPECT_EQ(texte("Lcommentaire"), QStringLiteral("Pour voir la correction, cliquez sur [Correction]"));
    }
}

// Every form below names the right network in another spelling; each must still count as exactly
// one error.
TEST_P(Deroulement, UneReponseDUneAutreFormeEstFausse)
{
    using Forme = std::function<QString(const QString&)>;
    const std::vector<std::pair<const char*, Forme>> formes = {
        {"blanc avant la barre", [](const QString& s) { return QString(s).replace(QLatin1Char('/'), QLatin1String(" /")); }},
        {"blanc à la fin", [](const QString& s) { return s + QLatin1Char(' '); }},
        {"blanc au début", [](const QString& s) { return QLatin1Char(' ') + s; }},
        {"zéro en tête", [](const QString& s) { return QLatin1Char('0') + s; }},
        {"masque pointé", [](const QString& s) { return s.section(QLatin1Char('/'), 0, 0) + QStringLiteral("/255.255.255.252"); }},
        {"sans longueur", [](const QString& s) { return s.section(QLatin1Char('/'), 0, 0); }},
    };
    for (const auto& cas : formes) {
        SCOPED_TRACE(cas.first);
        const Forme& forme = cas.second;
        const int ligne = N() - 1;   // a link row: its solution is always a /30
        repondre([&](int i, const QString& s) { return i == ligne ? forme(s) : s; });
        // Makes sure the form really changed the text, since replace or section would leave a text
        // without a slash almost as it was.
        ASSERT_NE(texte("LRep", ligne), texte("LSol", ligne));
        cliquer("BCorrection");
        EXPECT_EQ(texte("LNberreur"), QStringLiteral("1"));
        EXPECT_EQ(texte("LNbErreurCommentaire"), QStringLiteral("erreur"));
        EXPECT_EQ(fond("LRep", ligne), ecran->config().couleurErreur);
    }
}

// A generation that fails while an entry is open must say so once and leave nothing that can be
// started.
TEST_P(Deroulement, UnPlanRefuseEstDitEtLExerciceNePeutEtreCommence)
{
    cliquer("BGenerer");
    cliquer("BCommencer");
    // Draws that no level gives: a LAN prefix of /16 after a /20, whose block cannot follow.
    engine::DefinitTirageAleatoire([](double a, double b) { return b == 24 && (a == 20 || a == 21) ? 16 : a; });
    cliquer("BGenerer");
    engine::DefinitTirageAleatoire({});

    // Exactly one box: critical, OK only, with the program's title.
    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(boites.messages[0].texte, QStringLiteral("Le plan d'adressage de cet exercice n'a pas pu être calculé.\r\n"
                                                       "Cliquez sur [Générer] pour un autre exercice."));
    EXPECT_EQ(boites.messages[0].boutons, platform::vbOKOnly + platform::vbCritical);
    EXPECT_EQ(boites.messages[0].titre, QStringLiteral("Tarvik"));
    // Everything is shut even though the entry was open before the failed draw: buttons disabled,
    // comment empty, cells disabled and solutions blank.
    EXPECT_FALSE(actif("BCommencer"));
    EXPECT_FALSE(actif("BFin"));
    EXPECT_FALSE(actif("BCorrection"));
    EXPECT_EQ(texte("Lcommentaire"), QString());
    for (int i = 0; i < N(); ++i) {
        EXPECT_FALSE(ecran->label(QStringLiteral("LRep"), i)->isEnabled()) << i;
        EXPECT_EQ(texte("LSol", i), QString()) << i;
    }
    // The next draw is a sound exercise again.
    cliquer("BGenerer");
    EXPECT_EQ(boites.messages.size(), 1u);
    EXPECT_TRUE(actif("BCommencer"));
    EXPECT_FALSE(texte("LSol", 0).isEmpty());
}

// [Info] during the entry shows the rules and leaves the entry exactly as it was.
TEST_P(Deroulement, InfoMontreLesReglesSansRienChanger)
{
    cliquer("BGenerer");
    cliquer("BCommencer");
    cliquer("BInfo");
    ASSERT_EQ(boites.messages.size(), 1u);
    EXPECT_EQ(boites.messages[0].titre, QStringLiteral("Contraintes à respecter.."));
    EXPECT_EQ(boites.messages[0].boutons, platform::vbOKOnly + platform::vbInformation);
    EXPECT_EQ(boites.messages[0].texte,
              QStringLiteral("Vous devez faire le plan d'adressage selon les contraintes suivantes : \r\n"
                             "1) les adresses doivent être contiguës.\r\n"
                             "2) il faut commencer par les sous-réseaux nécessitant le plus d'adresses\r\n"
                             "3) en cas d'égalité du nombre d'adresses, commencez en respectant l'ordre alphabétique \r\n"
                             "\r\n"
                             "Les saisies se feront en cliquant sur les zones blanches ou sur les nombres de noeuds "
                             "indiqués dans le schéma"));
    // Still the state of an open entry: [J'ai terminé] enabled, [Je commence] disabled, cells open
    // and the entry prompt shown.
    EXPECT_TRUE(actif("BFin"));
    EXPECT_FALSE(actif("BCommencer"));
    EXPECT_TRUE(ecran->label(QStringLiteral("LRep"), 0)->isEnabled());
    EXPECT_EQ(texte("Lcommentaire"),
              QStringLiteral("Cliquez sur chaque case blanche (ou sur le nombre de noeuds) pour indiquer votre réponse. \r\n"
                             "Quand vous aurez fini, cliquez sur [J'ai terminé]"));
}

TEST_P(Deroulement, LesBoutonsRepondentAUneTouchedAcces)
{
    // The window must be active for the Alt key events to reach it.
    ecran->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ecran->fenetre()));
    // An access key presses its button visibly: the click comes a moment later.
    auto touche = [this](Qt::Key k, std::function<bool()> effet) {
        QTest::keyClick(ecran->fenetre(), k, Qt::AltModifier);
        return QTest::qWaitFor(effet, 1000);
    };
    EXPECT_TRUE(touche(Qt::Key_G, [this] { return actif("BCommencer"); }));
    EXPECT_TRUE(touche(Qt::Key_E, [this] { return actif("BFin"); }));
    EXPECT_TRUE(touche(Qt::Key_J, [this] { return actif("BCorrection"); }));
    EXPECT_TRUE(touche(Qt::Key_C, [this] { return visible("LNberreur"); }));
    EXPECT_TRUE(touche(Qt::Key_I, [this] { return boites.messages.size() == 1; }));
    // No menu is set here: the return only unloads the screen.
    EXPECT_TRUE(touche(Qt::Key_R, [this] { return !ecran->estCharge(); }));
}

// Runs every test of this suite on both configurations, named after the screen.
ECRANS_ESSAI(Deroulement);

} // namespace
