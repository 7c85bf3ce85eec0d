// The real main program, copied into a temporary folder and run on a private virtual screen, with
// a loopback update server. It is driven from outside only, as a user would: its windows are
// found by their titles and sizes, and the menu is closed with Alt+F4.
#include "../common/DossierOctets.h"
#include "../common/Processus.h"
#include "../common/ProxyDansLEnvironnement.h"
#include "../common/ServeurHttpLocal.h"
#include "ServeurPac.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <iostream>
#include <string>

namespace {

const QString kTitreMenu = QStringLiteral("^VLSM - Variable Length Sub Mask$");
const QString kTitreMessage = QStringLiteral("^\\[Quillfern\\] Informations \\.\\.\\.$");
const QString kTitreAbout = QStringLiteral("^- A Propos \\.\\.\\.-$");
const QString kTitreOffre = QStringLiteral("^Tarvik$");

// What is held down on the screen `affichage`, as text: the codes of the keys, the buttons 1 to 5
// (the core protocol tells of no other), or "rien".
QString Enfonces(const QString& affichage)
{
    xcb_connection_t* c = xcb_connect(affichage.toLocal8Bit().constData(), nullptr);
    const auto fermer = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return QStringLiteral("(no connection to %1)").arg(affichage);
    QStringList enfonces;
    if (xcb_query_keymap_reply_t* clavier = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr)) {
        for (int code = 0; code < 256; ++code) {
            if (clavier->keys[code / 8] & (1 << (code % 8)))
                enfonces << QStringLiteral("touche %1").arg(code);
        }
        std::free(clavier);
    }
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (xcb_query_pointer_reply_t* pointeur = xcb_query_pointer_reply(c, xcb_query_pointer(c, racine), nullptr)) {
        for (int bouton = 1; bouton <= 5; ++bouton) {
            if (pointeur->mask & (XCB_BUTTON_MASK_1 << (bouton - 1)))
                enfonces << QStringLiteral("bouton %1").arg(bouton);
        }
        std::free(pointeur);
    }
    return enfonces.isEmpty() ? QStringLiteral("rien") : enfonces.join(QStringLiteral(", "));
}

// Releases every key and every button of the screen, through the test extension as xdotool
// presses them. The server drops the release of what is not down, so nothing else reaches the
// windows; a key or a button left down by a tool killed between its press and its release (the
// X tools' calls are killed after 5 s) no longer outlives the test that left it.
void RelacherTout(const QString& affichage)
{
    xcb_connection_t* c = xcb_connect(affichage.toLocal8Bit().constData(), nullptr);
    const auto fermer = qScopeGuard([c] { xcb_disconnect(c); });
    if (xcb_connection_has_error(c))
        return;
    const xcb_setup_t* montage = xcb_get_setup(c);
    for (int code = montage->min_keycode; code <= montage->max_keycode; ++code)
        xcb_test_fake_input(c, XCB_KEY_RELEASE, static_cast<uint8_t>(code), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    int boutons = 5;
    if (xcb_get_pointer_mapping_reply_t* table = xcb_get_pointer_mapping_reply(c, xcb_get_pointer_mapping(c), nullptr)) {
        boutons = table->map_len;
        std::free(table);
    }
    for (int bouton = 1; bouton <= boutons; ++bouton)
        xcb_test_fake_input(c, XCB_BUTTON_RELEASE, static_cast<uint8_t>(bouton), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A request with an answer: the server has taken every release once it comes.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

class TarvikE2E : public ::testing::Test {
protected:
    // The virtual screen that CTest starts before these runs (fixture ecran_virtuel): its
    // display number, or the empty text.
    QString AffichageEcran() const
    {
        QFile f(QString::fromUtf8(ecran));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray n = f.readAll().trimmed();
        return n.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(n);
    }

    void SetUp() override
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            << "xdotool is missing (see packages.txt)";
        ASSERT_TRUE(dossier.isValid() && courant.isValid() && execution.isValid() && serveur.enEcoute());
        // The program and its network helper, as build/bin/ holds them.
        programme = dossier.filePath(QStringLiteral("tarvik"));
        for (const char* nom : {"tarvik", "tarvik-reseau"}) {
            const QString copie = dossier.filePath(QString::fromLatin1(nom));
            ASSERT_TRUE(QFile::copy(QStringLiteral(TARVIK_BIN_DIR "/") + QString::fromLatin1(nom), copie));
            QFile(copie).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }

        affichage = AffichageEcran();
        ASSERT_FALSE(affichage.isEmpty()) << "no virtual screen in " << ecran << " (ctest starts it: ctest -L e2e)";
        ASSERT_FALSE(OutilX(QStringLiteral("xdpyinfo"), {}).isEmpty())
            << "the virtual screen " << affichage.toStdString() << " named in " << ecran << " does not answer";
        // The screen lives across the tests: each starts with nothing held down.
        RelacherTout(affichage);
        ASSERT_EQ(Enfonces(affichage).toStdString(), "rien");

        // This build is the published one: the check runs and finds nothing to offer.
        serveur.definir(QStringLiteral("/"), {200, "ok", false, false});
        serveur.definir(QStringLiteral("/download/versions.ini"),
                        {200, "[Tarvik]\r\nVersion=20131009-09h00\r\nInfos=-\r\nURL=http://127.0.0.1/\r\n", false, false});
    }

    void TearDown() override
    {
        if (HasFailure()) {
            // What the screen's server and its window manager, if any, said.
            for (const char* nom : {"xvfb.log", "wm.log"}) {
                QFile journal(QFileInfo(QString::fromUtf8(ecran)).dir().filePath(QString::fromLatin1(nom)));
                if (journal.open(QIODevice::ReadOnly))
                    std::cerr << "screen " << affichage.toStdString() << ", " << nom << ":\n" << journal.readAll().toStdString() << "\n";
            }
        }
        for (QProcess* p : processus) {
            // On a failure, what each run said is the first thing to look at.
            if (HasFailure()) {
                std::cerr << "run " << programme.toStdString() << ": "
                          << (p->state() == QProcess::NotRunning ? "ended, code " + std::to_string(p->exitCode()) : std::string("running"))
                          << "\n" << p->readAllStandardError().toStdString() << p->readAllStandardOutput().toStdString() << "\n";
            }
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
    }

    QProcessEnvironment environnement() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), affichage);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execution.path());
        env.insert(QStringLiteral("TARVIK_UPDATE_SERVER"), serveur.adresse());
        env.insert(QStringLiteral("TARVIK_PROBE_URL"), serveur.adresse() + QStringLiteral("/"));
        return env;
    }

    // Starts the program (by default the copy in its folder) from another folder than its own,
    // with no argument.
    QProcess* Demarrer(const QString& chemin = QString(), const QProcessEnvironment& env = QProcessEnvironment())
    {
        auto* p = new QProcess;
        processus.push_back(p);
        p->setProcessEnvironment(env.isEmpty() ? environnement() : env);
        p->setWorkingDirectory(courant.path());
        p->setProgram(chemin.isEmpty() ? programme : chemin);
        p->start();
        EXPECT_TRUE(p->waitForStarted(5000));
        return p;
    }

    // An X tool on our screen; its output, or the empty text when it found nothing. It is waited
    // for with the event loop turning: the update server lives in this thread, and the program's
    // check gives up on a server that does not answer in time.
    QString OutilX(const QString& outil, const QStringList& arguments)
    {
        QProcess x;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), affichage);
        x.setProcessEnvironment(env);
        x.start(outil, arguments);
        if (!QTest::qWaitFor([&x] { return x.state() == QProcess::NotRunning; }, 5000)) {
            x.kill();
            x.waitForFinished(1000);
        }
        return QString::fromUtf8(x.readAllStandardOutput()).trimmed();
    }

    QString Xdotool(const QStringList& arguments) { return OutilX(QStringLiteral("xdotool"), arguments); }

    // One property of a window, as the window manager reads it.
    QString Xprop(const QString& fenetre, const QString& propriete)
    {
        return OutilX(QStringLiteral("xprop"), {QStringLiteral("-id"), fenetre, propriete});
    }

    // The visible windows whose title matches, waiting for them (the event loop keeps turning,
    // so that the update server answers meanwhile). The wait is long because a sanitizer build
    // on a loaded machine takes seconds to show its first window.
    QString AttendreFenetre(const QString& titre, int ms = 30000)
    {
        QString id;
        (void)QTest::qWaitFor([&] {
            id = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titre});
            return !id.isEmpty();
        }, ms);
        return id.section(QLatin1Char('\n'), 0, 0);
    }

    // Sizes of the program's visible windows, e.g. "510x154".
    QStringList TaillesVisibles()
    {
        QStringList tailles;
        const QString ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                     QStringLiteral("tarvik")});
        for (const QString& id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString geo = Xdotool({QStringLiteral("getwindowgeometry"), id});
            tailles << geo.section(QStringLiteral("Geometry: "), 1).trimmed();
        }
        return tailles;
    }

    // Waits for the end of a run. The event loop turns meanwhile (and has turned before, in the X
    // tools' waits), so the run may be seen to end at any point: QProcess::waitForFinished would
    // answer false for a run that has already ended.
    static bool Finit(QProcess* p, int ms)
    {
        return QTest::qWaitFor([p] { return p->state() == QProcess::NotRunning; }, ms);
    }

    void Touche(const QString& fenetre, const QString& touche)
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenetre});
        Xdotool({QStringLiteral("key"), touche});
    }

    QString ini() const { return dossier.filePath(QStringLiteral("Tarvik.ini")); }

    int verifications() const
    {
        int n = 0;
        for (const auto& r : serveur.requetes())
            n += r.chemin == QLatin1String("/download/versions.ini");
        return n;
    }

    const char* ecran = TARVIK_ECRAN_E2E; // the file that names the virtual screen in use
    QTemporaryDir dossier;    // the program's own folder
    QTemporaryDir courant;    // the folder it is started from
    QTemporaryDir execution;  // the user's runtime folder, where the instance lock lives
    ServeurHttpLocal serveur;
    QString affichage;
    QString programme;
    std::vector<QProcess*> processus;
};

// The screen keeps its state when its last client leaves. A server that resets then drops the
// connections still being set up, so a run that connects just as a tool disconnects would be
// refused the display; a reset also wipes the root window's properties, which is what is seen.
TEST_F(TarvikE2E, LEcranNeRepartPasDeZeroQuandSonDernierClientPart)
{
    const QString temoin = QStringLiteral("_TARVIK_TEMOIN");
    OutilX(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-f"), temoin, QStringLiteral("8s"),
                                     QStringLiteral("-set"), temoin, QStringLiteral("present")});
    // Nothing is connected to the bare screen between two tools.
    const QString lu = OutilX(QStringLiteral("xprop"), {QStringLiteral("-root"), temoin});
    OutilX(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-remove"), temoin});
    EXPECT_EQ(lu, temoin + QStringLiteral("(STRING) = \"present\""));
}

TEST_F(TarvikE2E, DemarreCreeSesReglagesMontreLeMenuEtQuitteParLEcranAuRevoir)
{
    QProcess* tarvik = Demarrer();

    // The splash first (no title: its client area of 529 x 326 in its one-pixel border), the settings file beside the program.
    ASSERT_TRUE(QTest::qWaitFor([&] { return TaillesVisibles().contains(QStringLiteral("531x328")); }, 30000));
    ASSERT_TRUE(QFile::exists(ini()));
    EXPECT_FALSE(QFile::exists(courant.filePath(QStringLiteral("Tarvik.ini"))));
    QFile f(ini());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray reglages = f.readAll();
    EXPECT_TRUE(reglages.contains("Version=20131009-09h00")) << reglages.toStdString();
    EXPECT_TRUE(reglages.contains("MAJ=auto")) << reglages.toStdString();

    // Then the menu, and the update check behind it.
    const QString menu = AttendreFenetre(kTitreMenu);
    ASSERT_FALSE(menu.isEmpty()) << "no menu";
    EXPECT_FALSE(TaillesVisibles().contains(QStringLiteral("531x328"))) << "the splash has gone";
    EXPECT_TRUE(QTest::qWaitFor([&] { return verifications() == 1; }, 30000));

    // Alt+F4 on the menu: the goodbye screen (504 x 148 in its three-pixel dialog frame) alone, then the end three seconds later.
    QElapsedTimer chrono;
    Touche(menu, QStringLiteral("alt+F4"));
    chrono.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return TaillesVisibles() == QStringList{QStringLiteral("510x154")}; }, 10000))
        << TaillesVisibles().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(Finit(tarvik, 10000));
    const qint64 duree = chrono.elapsed();
    EXPECT_GE(duree, 2500);
    EXPECT_LE(duree, 15000); // generous: a loaded machine may be slow to end
    EXPECT_EQ(tarvik->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik->exitCode(), 0);
    EXPECT_EQ(verifications(), 1);
}

TEST_F(TarvikE2E, SecondeInstanceRefuseeEtUneInstanceTueeNeBloquePas)
{
    QProcess* premiere = Demarrer();
    ASSERT_FALSE(AttendreFenetre(kTitreMenu).isEmpty());
    ASSERT_TRUE(QFile::remove(ini()));

    // The same program again: its message, then its end at "&Ok", and no settings file from it.
    QProcess* seconde = Demarrer();
    const QString message = AttendreFenetre(kTitreMessage);
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(seconde->state(), QProcess::Running) << "it waits for the user";
    // No control box: the window manager is told so in the decorations (border, resize handles
    // and title, no menu and no button) as well as in the functions (move and resize, no close).
    const QString indices = Xprop(message, QStringLiteral("_MOTIF_WM_HINTS"));
    EXPECT_TRUE(indices.contains(QStringLiteral("= 0x3, 0x6, 0xe,"))) << indices.toStdString();
    Touche(message, QStringLiteral("Return"));
    EXPECT_TRUE(Finit(seconde, 5000));
    EXPECT_EQ(seconde->exitCode(), 0);
    EXPECT_FALSE(QFile::exists(ini()));
    EXPECT_EQ(premiere->state(), QProcess::Running) << "the first one goes on";

    // The first one killed: nothing it leaves behind stops the next start.
    ::kill(static_cast<pid_t>(premiere->processId()), SIGKILL);
    ASSERT_TRUE(Finit(premiere, 5000));
    QProcess* troisieme = Demarrer();
    EXPECT_FALSE(AttendreFenetre(kTitreMenu).isEmpty());
    EXPECT_TRUE(QFile::exists(ini()));
    EXPECT_EQ(troisieme->state(), QProcess::Running);
}

// The browser that the offer opens holds nothing of the program's: neither its folder nor any
// connection of the check, even with an update server that keeps its connections open.
TEST_F(TarvikE2E, LeNavigateurDeLOffreNeRecoitNiLeDossierNiLesConnexions)
{
    // The program in a folder whose name is not UTF-8, started as the launcher starts it there: by
    // a name under /proc/self/fd, through a handle on the folder that it inherits.
    const DossierOctets latin1(QFile::encodeName(dossier.path()) + "/caf\xE9");
    ASSERT_TRUE(latin1.cree());
    for (const char* nom : {"tarvik", "tarvik-reseau"}) {
        QFile original(QStringLiteral(TARVIK_BIN_DIR "/") + QString::fromLatin1(nom));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        ASSERT_TRUE(latin1.ecrire(nom, original.readAll(), 0700));
    }
    const int poignee = ::open(latin1.chemin().constData(), O_PATH | O_DIRECTORY);
    ASSERT_GE(poignee, 0);
    const auto fermer = qScopeGuard([poignee] { ::close(poignee); });

    // A browser that writes down the address it was given, then where each of its handles leads.
    QTemporaryDir navigateur;
    ASSERT_TRUE(navigateur.isValid());
    const QString trace = navigateur.filePath(QStringLiteral("trace"));
    QFile script(navigateur.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "{ printf '%s\\n' \"$1\"; for f in /proc/$$/fd/*; do readlink \"$f\"; done; } >\"$0.part\"\n"
                 "mv \"$0.part\" '" + QFile::encodeName(trace) + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = environnement();
    env.insert(QStringLiteral("PATH"), navigateur.path() + QLatin1Char(':') + env.value(QStringLiteral("PATH")));

    // A newer version is offered; the student accepts.
    ServeurHttpLocal::Reponse accueil{200, "ok"};
    accueil.garder = true;
    ServeurHttpLocal::Reponse versions{200, "[Tarvik]\r\nVersion=20991231-00h00\r\nInfos=-\r\nURL=http://127.0.0.1/nouvelle\r\n"};
    versions.garder = true;
    serveur.definir(QStringLiteral("/"), accueil);
    serveur.definir(QStringLiteral("/download/versions.ini"), versions);
    QProcess* tarvik = Demarrer(QStringLiteral("/proc/self/fd/%1/tarvik").arg(poignee), env);
    // Ended before its folder goes, whatever the outcome.
    const auto finir = qScopeGuard([tarvik] {
        tarvik->kill();
        tarvik->waitForFinished(5000);
    });
    const QString offre = AttendreFenetre(kTitreOffre);
    ASSERT_FALSE(offre.isEmpty()) << "no offer; requests for the versions file: " << verifications();
    Touche(offre, QStringLiteral("Return"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(trace); }, 30000)) << "no browser started";

    QFile f(trace);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lignes = f.readAll().split('\n');
    ASSERT_GE(lignes.size(), 4) << "the address and the standard handles at least";
    EXPECT_EQ(lignes.front(), "http://127.0.0.1/nouvelle");
    for (const QByteArray& cible : lignes.mid(1)) {
        EXPECT_FALSE(cible.endsWith("/caf\xE9")) << "the browser holds a handle on the program's folder";
        EXPECT_FALSE(cible.startsWith("socket:")) << "the browser holds a connection: " << cible.toStdString();
    }
}

// The runs on the screen where openbox manages the windows as a desktop does.
class TarvikE2EOpenbox : public TarvikE2E {
protected:
    TarvikE2EOpenbox() { ecran = TARVIK_ECRAN_OPENBOX; }

    // The window made the active one through the window manager, then the key.
    void ToucheActive(const QString& fenetre, const QString& touche)
    {
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenetre});
        Xdotool({QStringLiteral("key"), touche});
    }

    // Where the window manager has the window: "Normal" or "Iconic" (WM_STATE), "hidden" when it
    // says so in _NET_WM_STATE, "mapped" when it is on screen.
    QString Etat(const QString& fenetre)
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("window state: (\\w+)")).match(Xprop(fenetre, QStringLiteral("WM_STATE")));
        QString etat = m.hasMatch() ? m.captured(1) : QStringLiteral("none");
        if (Xprop(fenetre, QStringLiteral("_NET_WM_STATE")).contains(QStringLiteral("_NET_WM_STATE_HIDDEN")))
            etat += QStringLiteral(" hidden");
        if (OutilX(QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenetre}).contains(QStringLiteral("Map State: IsViewable")))
            etat += QStringLiteral(" mapped");
        return etat;
    }
};

TEST_F(TarvikE2EOpenbox, AProposRameneLaBoiteReduiteAuPremierPlan)
{
    Demarrer();
    const QString menu = AttendreFenetre(kTitreMenu);
    ASSERT_FALSE(menu.isEmpty()) << "no menu";
    ToucheActive(menu, QStringLiteral("alt+a"));
    const QString about = AttendreFenetre(kTitreAbout);
    ASSERT_FALSE(about.isEmpty()) << "no about box";

    // Minimised through the window manager, as the button it draws on the title bar does.
    Xdotool({QStringLiteral("windowminimize"), about});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Etat(about) == QLatin1String("Iconic hidden"); }, 30000))
        << Etat(about).toStdString();

    // "A propos ..." again: the same window comes back on screen and becomes the active one.
    ToucheActive(menu, QStringLiteral("alt+a"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Etat(about) == QLatin1String("Normal mapped"); }, 30000))
        << Etat(about).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Xdotool({QStringLiteral("getactivewindow")}) == about; }, 30000));
}

// A close request that the window manager makes while the check waits for the network is held,
// not lost: once that request is over, the program closes as a close does, through the goodbye
// screen, even though an offer follows.
TEST_F(TarvikE2EOpenbox, UneFermeturePendantLaVerificationFermeLeProgrammeMalgreLOffre)
{
    // The probe is answered once the close has been asked for.
    ServeurHttpLocal::Reponse retenue{200, "ok"};
    retenue.retenue = true;
    serveur.definir(QStringLiteral("/"), retenue);
    serveur.definir(QStringLiteral("/download/versions.ini"),
                    {200, "[Tarvik]\r\nVersion=20991231-00h00\r\nInfos=-\r\nURL=http://127.0.0.1/nouvelle\r\n"});
    QProcess* tarvik = Demarrer();
    const QString menu = AttendreFenetre(kTitreMenu);
    ASSERT_FALSE(menu.isEmpty()) << "no menu";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !serveur.requetes().empty(); }, 10000)) << "no probe";
    // Alt+F4 through the window manager, which asks the window to close; the window manager is
    // given a moment to pass it on before the probe's answer ends the wait.
    ToucheActive(menu, QStringLiteral("alt+F4"));
    QTest::qWait(1000);
    serveur.liberer();

    // A student answers the offer, if one comes; the program must end either way.
    bool auRevoir = false;
    bool offreRepondue = false;
    const bool fini = QTest::qWaitFor([&] {
        if (tarvik->state() == QProcess::NotRunning)
            return true;
        const QStringList tailles = TaillesVisibles();
        auRevoir = auRevoir || tailles.contains(QStringLiteral("504x148")) || tailles.contains(QStringLiteral("510x154"));
        const QString offre = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                       kTitreOffre}).section(QLatin1Char('\n'), 0, 0);
        if (!offre.isEmpty() && !offreRepondue) {
            offreRepondue = true;
            ToucheActive(offre, QStringLiteral("Escape"));
        }
        return false;
    }, 30000);
    EXPECT_TRUE(fini) << "the program goes on after the close request";
    EXPECT_TRUE(auRevoir) << "no goodbye screen";
    EXPECT_EQ(tarvik->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tarvik->exitCode(), 0);
    EXPECT_EQ(verifications(), 1);
}

// The program on a GNOME desktop whose proxy is set to "Automatic", with the address of a proxy
// script (PAC), as school networks have it: a private D-Bus session and settings store, in a
// home folder of the test's own. libproxy reads GNOME's settings when DESKTOP_SESSION says
// gnome, and runs the script.
class TarvikE2EBureauGnome : public TarvikE2E {
protected:
    void SetUp() override
    {
        TarvikE2E::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(maison.isValid());
        for (const char* outil : {"dbus-run-session", "gsettings"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(outil)).isEmpty()) << outil << " is missing";
        // The session lives as long as the shell that it runs, which tells its bus's address.
        QProcessEnvironment env = bureau(QProcessEnvironment::systemEnvironment());
        session.setProcessEnvironment(env);
        session.start(QStringLiteral("dbus-run-session"),
                      {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QStringLiteral("echo $$; echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec sleep 3600")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return lireSession(); }, 10000))
            << "no D-Bus session";
    }
    void TearDown() override
    {
        for (qint64 pid : processusMarques())
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        TarvikE2E::TearDown();
        if (coquille > 0)
            ::kill(static_cast<pid_t>(coquille), SIGTERM);
        if (!session.waitForFinished(5000))
            session.kill();
    }

    // Reads the shell's process and the bus's address as the session prints them.
    bool lireSession()
    {
        sortieSession += session.readAllStandardOutput();
        const QList<QByteArray> lignes = sortieSession.split('\n');
        if (lignes.size() < 3)
            return false;
        coquille = lignes[0].toLongLong();
        adresseBus = QString::fromUtf8(lignes[1]);
        return coquille > 0 && !adresseBus.isEmpty();
    }

    // What the desktop's programs have: the home folder, GNOME, no proxy variable; and the bus.
    QProcessEnvironment bureau(QProcessEnvironment env) const
    {
        for (const char* nom : kVariablesProxy)
            env.remove(QString::fromLatin1(nom));
        env.insert(QStringLiteral("HOME"), maison.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), maison.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), maison.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("DESKTOP_SESSION"), QStringLiteral("gnome"));
        if (!adresseBus.isEmpty())
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), adresseBus);
        return env;
    }

    // The proxy set to "Automatic" with that script; GNOME's default exceptions, which send
    // 127.0.0.0/8 direct, emptied.
    bool reglerProxyAutomatique(const QString& adressePac)
    {
        const QStringList reglages[] = {
            {QStringLiteral("mode"), QStringLiteral("auto")},
            {QStringLiteral("autoconfig-url"), adressePac},
            {QStringLiteral("ignore-hosts"), QStringLiteral("[]")},
        };
        for (const QStringList& r : reglages) {
            QProcess gsettings;
            gsettings.setProcessEnvironment(bureau(QProcessEnvironment::systemEnvironment()));
            gsettings.start(QStringLiteral("gsettings"), QStringList{QStringLiteral("set"), QStringLiteral("org.gnome.system.proxy")} + r);
            if (!gsettings.waitForFinished(10000) || gsettings.exitCode() != 0)
                return false;
        }
        return true;
    }

    // The program started on that desktop, its environment marked so that every process of its
    // run can be found.
    QProcess* DemarrerSurLeBureau(const QString& serveurMaj)
    {
        QProcessEnvironment env = bureau(environnement());
        env.insert(QStringLiteral("TARVIK_UPDATE_SERVER"), serveurMaj);
        env.remove(QStringLiteral("TARVIK_PROBE_URL"));
        env.insert(QStringLiteral("TARVIK_E2E_MARQUE"), marque);
        return Demarrer(QString(), env);
    }

    // The running processes whose environment carries this test's mark.
    std::vector<qint64> processusMarques() const
    {
        std::vector<qint64> pids;
        const QByteArray cherche = "TARVIK_E2E_MARQUE=" + marque.toUtf8();
        for (const QString& nom : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool nombre = false;
            const qint64 pid = nom.toLongLong(&nombre);
            QFile environ(QStringLiteral("/proc/%1/environ").arg(nom));
            if (nombre && environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(cherche)
                && EnVie(pid))
                pids.push_back(pid);
        }
        return pids;
    }

    QTemporaryDir maison;
    QProcess session;
    QByteArray sortieSession;
    qint64 coquille = 0;
    QString adresseBus;
    const QString marque = QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-pac");
};

// Whatever the proxy script or its host does, the check ends within its bounds without a word:
// the menu takes what the student typed as soon as the check is over, the program is up, and
// nothing of the check is left running or using the processor. A script that answers is obeyed:
// DIRECT gives the offer, start after start, and a proxy that it names carries the requests.
TEST_F(TarvikE2EBureauGnome, ProxyAutomatiqueLaVerificationFinitDansSesBornes)
{
    using M = ServeurPac::Mode;
    ServeurHttpLocal proxy;
    ASSERT_TRUE(proxy.enEcoute());
    const QByteArray versions = "[Tarvik]\r\nVersion=20991231-00h00\r\nInfos=-\r\nURL=http://127.0.0.1/nouvelle\r\n";
    serveur.definir(QStringLiteral("/download/versions.ini"), {200, versions});
    proxy.definir(QStringLiteral("/"), {200, "ok"});
    proxy.definir(QStringLiteral("/download/versions.ini"), {200, versions});
    const QByteArray direct = "function FindProxyForURL(url, host) { return \"DIRECT\"; }";
    const QByteArray parProxy = "function FindProxyForURL(url, host) { return \"PROXY 127.0.0.1:"
        + QByteArray::number(proxy.adresse().section(QLatin1Char(':'), 2).toInt()) + "\"; }";
    struct Cas {
        const char* nom;
        M mode;
        QByteArray script;
        bool offre;
        bool parLeProxy;
    };
    const std::vector<Cas> cas = {
        {"DIRECT, 1er demarrage", M::Script, direct, true, false},
        {"DIRECT, 2e demarrage", M::Script, direct, true, false},
        {"DIRECT, 3e demarrage", M::Script, direct, true, false},
        {"un proxy nomme", M::Script, parProxy, true, true},
        {"hote muet", M::Muet, {}, false, false},
        {"hote goutte a goutte", M::Goutte, direct, false, false},
        {"hote injoignable", M::Injoignable, {}, false, false},
        {"script qui boucle", M::Script, "function FindProxyForURL(url, host) { while (true) {} }", false, false},
        {"404 tardif", M::Tardif404, {}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ServeurPac pac(c.mode, c.script);
        ASSERT_TRUE(pac.enEcoute());
        ASSERT_TRUE(reglerProxyAutomatique(pac.adresse()));
        const size_t versProxy = proxy.requetes().size();
        const int avant = verifications();
        // Through the proxy, a name that only the proxy knows.
        QProcess* tarvik = DemarrerSurLeBureau(c.parLeProxy ? QStringLiteral("http://maj.tarvik.invalid") : serveur.adresse());
        const QString menu = AttendreFenetre(kTitreMenu);
        ASSERT_FALSE(menu.isEmpty()) << "no menu";
        QElapsedTimer depuisLeMenu;
        depuisLeMenu.start();
        qint64 finVerification = 0;
        if (c.offre) {
            const QString offre = AttendreFenetre(kTitreOffre, 20000);
            finVerification = depuisLeMenu.elapsed();
            EXPECT_FALSE(offre.isEmpty()) << "no offer";
            if (!offre.isEmpty())
                Touche(offre, QStringLiteral("Escape"));
            EXPECT_TRUE(QTest::qWaitFor([&] { return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                              QStringLiteral("--name"), kTitreOffre}).isEmpty(); }, 10000));
        }
        // The level Simple, asked for at once when the check waits still: it is taken when the
        // check is over.
        Touche(menu, QStringLiteral("alt+s"));
        const bool exercice = !AttendreFenetre(QStringLiteral("^Exo - niveau facile$"), 20000).isEmpty();
        const qint64 reprise = depuisLeMenu.elapsed();
        if (!c.offre)
            finVerification = reprise;
        EXPECT_TRUE(exercice) << "the menu did not take the key";
        // The check's bound is 9 s, a request's 5 s; the rest is the screens' own time.
        EXPECT_LT(finVerification, c.offre ? 12000 : 9000);
        EXPECT_EQ(pac.demandes() > 0, c.mode != M::Injoignable);
        EXPECT_EQ(verifications() - avant, c.offre && !c.parLeProxy ? 1 : 0);
        if (c.parLeProxy) {
            ASSERT_EQ(proxy.requetes().size(), versProxy + 2);
            EXPECT_EQ(proxy.requetes().back().ligne, QByteArray("GET http://maj.tarvik.invalid/download/versions.ini HTTP/1.1"));
        }

        // Nothing of the check left: the program alone, idle.
        EXPECT_TRUE(QTest::qWaitFor([&] { return processusMarques() == std::vector<qint64>{tarvik->processId()}; }, 2000))
            << processusMarques().size() << " processes";
        const qint64 avantTicks = TicksProcessus(tarvik->processId());
        QTest::qWait(1000);
        const qint64 ticks = TicksProcessus(tarvik->processId()) - avantTicks;
        EXPECT_LE(ticks, 15) << "processor time in the second after the check, in ticks";
        EXPECT_EQ(tarvik->state(), QProcess::Running);
        EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("Tempo.net"))));
        std::cout << c.nom << ": menu -> input " << reprise << " ms, menu -> end of check " << finVerification
                  << " ms, processor after " << ticks * 10 << " ms/s, peak " << PicKoProcessus(tarvik->processId()) << " kB\n";
        tarvik->kill();
        ASSERT_TRUE(Finit(tarvik, 5000));
    }
}

// The screen as a tool killed between its press and its release leaves it: Return and the left
// button held down, on each of the two screens. Then the test starts as every test does.
template <class Ecran>
class ApresUnOutilTue : public Ecran {
protected:
    void SetUp() override
    {
        this->affichage = this->AffichageEcran();
        ASSERT_FALSE(this->affichage.isEmpty()) << "no virtual screen in " << this->ecran;
        QProcess outil;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), this->affichage);
        outil.setProcessEnvironment(env);
        outil.start(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("Return"), QStringLiteral("mousedown"),
                                               QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("60")});
        ASSERT_TRUE(outil.waitForStarted(5000));
        const bool tenus = QTest::qWaitFor(
            [&] { return Enfonces(this->affichage).contains(QStringLiteral("bouton 1")); }, 10000);
        const QString avant = Enfonces(this->affichage);
        outil.kill();
        outil.waitForFinished(5000);
        ASSERT_TRUE(tenus) << "xdotool held nothing down: " << avant.toStdString();
        ASSERT_TRUE(avant.contains(QStringLiteral("touche "))) << avant.toStdString();
        Ecran::SetUp();
    }
};

using ApresUnOutilTueSurLEcranNu = ApresUnOutilTue<TarvikE2E>;
using ApresUnOutilTueSurLEcranOpenbox = ApresUnOutilTue<TarvikE2EOpenbox>;

TEST_F(ApresUnOutilTueSurLEcranNu, LeTestSuivantCommenceSansRienDEnfonce)
{
    EXPECT_EQ(Enfonces(affichage).toStdString(), "rien");
}

TEST_F(ApresUnOutilTueSurLEcranOpenbox, LeTestSuivantCommenceSansRienDEnfonce)
{
    EXPECT_EQ(Enfonces(affichage).toStdString(), "rien");
}

} // namespace
