// The network helper as the program starts it: what it answers on its standard output, how it
// ends, and what it keeps from the environment.
#include "tests/common/ProxyDansLEnvironnement.h"
#include "tests/common/ServeurHttpLocal.h"

#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Execution {
    bool finie = false;
    QProcess::ExitStatus statut = QProcess::CrashExit;
    int code = -1;
    QByteArray sortie;
};

// Runs the helper while this thread's event loop turns, where the test's servers live.
Execution executer(const QStringList& arguments, const QProcessEnvironment& environnement)
{
    // Standard error goes to the test's own, so `sortie` holds only what the helper wrote on
    // standard output.
    QProcess aide;
    aide.setProcessEnvironment(environnement);
    aide.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    aide.start(QStringLiteral(AIDE_RESEAU), arguments);
    Execution e;
    // Polls for up to 30000 ms. `finie` stays false only if the helper was still running at the
    // end.
    e.finie = QTest::qWaitFor([&aide] { return aide.state() == QProcess::NotRunning; }, 30000);
    // A helper that overran is killed and given up to 5 s to end, so that its status, code and
    // output are read from a process that has stopped.
    if (!e.finie) {
        aide.kill();
        aide.waitForFinished(5000);
    }
    e.statut = aide.exitStatus();
    e.code = aide.exitCode();
    e.sortie = aide.readAllStandardOutput();
    return e;
}

// The environment of a session without any proxy, nor a desktop whose settings name one.
QProcessEnvironment sansProxy()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each name in `kVariablesProxy` is dropped, so no proxy set in the shell running the tests
    // reaches the helper.
    for (const char* nom : kVariablesProxy)
        env.remove(QString::fromLatin1(nom));
    // Without these, a run inside a desktop session would give the helper a different environment
    // from a run outside one.
    for (const char* nom : {"DESKTOP_SESSION", "XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        env.remove(QString::fromLatin1(nom));
    return env;
}

// Fields 4 and 5 must be plain positive digits: the arguments test gets exit code 2 for "0", "-5",
// "+5", "5s" and an empty string.
QStringList sonder(const QString& adresse)
{
    return {QStringLiteral("sonder"), adresse, QStringLiteral("Tarvik"), QStringLiteral("10000"), QStringLiteral("10000")};
}

// `taille` is a sixth field. "0" and "99999999999" are refused as arguments, while "10" is
// accepted but is smaller than a 34-byte body, so that download answers "non".
QStringList telecharger(const QString& adresse, const QString& taille = QStringLiteral("1000"))
{
    return {QStringLiteral("telecharger"), adresse, QStringLiteral("Tarvik"), QStringLiteral("10000"),
            QStringLiteral("10000"), taille};
}

TEST(AideReseau, SaReponseSurLaSortieStandard)
{
    ServeurHttpLocal serveur;
    ASSERT_TRUE(serveur.enEcoute());
    const QByteArray corps = "[Tarvik]\r\nVersion=20140101-10h00\r\n";
    // A 404 still makes `sonder` answer "oui", since any answer from the server counts.
    serveur.definir(QStringLiteral("/"), {404, "absent"});
    serveur.definir(QStringLiteral("/v.ini"), {200, corps});
    // The seventh field is the Location target. `/deux-fois` leads to `/ancien`, which leads to
    // `/v.ini`.
    serveur.definir(QStringLiteral("/ancien"), {301, "", false, false, {}, false, "/v.ini"});
    serveur.definir(QStringLiteral("/deux-fois"), {302, "", false, false, {}, false, "/ancien"});
    const QString base = serveur.adresse();
    // Each redirect followed prints "suite". `corps` is 34 bytes, so the `/deux-fois` case expects
    // "suite\nsuite\ncorps 34\n" followed by the body.
    const std::vector<std::pair<QStringList, QByteArray>> cas = {
        {sonder(base + QStringLiteral("/")), "oui\n"},
        {sonder(ServeurHttpLocal::AdresseRefusee() + QStringLiteral("/")), "non\n"},
        {telecharger(base + QStringLiteral("/v.ini")), "corps " + QByteArray::number(corps.size()) + "\n" + corps},
        {telecharger(base + QStringLiteral("/deux-fois")),
         "suite\nsuite\ncorps " + QByteArray::number(corps.size()) + "\n" + corps},
        {telecharger(base + QStringLiteral("/absent")), "non\n"},
        {telecharger(base + QStringLiteral("/v.ini"), QStringLiteral("10")), "non\n"},
        {telecharger(QStringLiteral("file:///etc/hostname")), "non\n"},
    };
    // Every case, "non" included, must end normally with code 0: an unreachable or refused address
    // is an answer, not an error.
    for (const auto& [arguments, attendu] : cas) {
        const Execution e = executer(arguments, sansProxy());
        EXPECT_TRUE(e.finie) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(e.statut, QProcess::NormalExit) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(e.code, 0) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(e.sortie, attendu) << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(AideReseau, ArgumentsIllisiblesRefusesSansRienDemander)
{
    ServeurHttpLocal serveur;
    ASSERT_TRUE(serveur.enEcoute());
    const QString a = serveur.adresse() + QStringLiteral("/");
    const QString t = QStringLiteral("Tarvik");
    // The first case has no arguments at all, and the second has an unknown command.
    const std::vector<QStringList> cas = {
        {},
        {QStringLiteral("effacer"), a, t, QStringLiteral("10"), QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("10")},
        {QStringLiteral("telecharger"), a, t, QStringLiteral("10"), QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("0"), QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("-5"), QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("+5"), QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("5s"), QStringLiteral("10")},
        {QStringLiteral("sonder"), a, t, QStringLiteral("10"), QString()},
        {QStringLiteral("telecharger"), a, t, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0")},
        {QStringLiteral("telecharger"), a, t, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("99999999999")},
    };
    // Each case must end with code 2 and an empty standard output.
    for (const QStringList& arguments : cas) {
        const Execution e = executer(arguments, sansProxy());
        EXPECT_EQ(e.statut, QProcess::NormalExit) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(e.code, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(e.sortie.isEmpty()) << arguments.join(QLatin1Char(' ')).toStdString();
    }
    // No request reached the server, so every argument is checked before anything goes on the
    // network.
    EXPECT_TRUE(serveur.requetes().empty());
}

// An upper-case HTTP_PROXY names no proxy for the check, whose request then goes as the desktop
// says (here, with no desktop settings: direct). libproxy, which reads the desktop's settings,
// would take it for the proxy if it saw it.
TEST(AideReseau, HttpProxyEnCapitalesNeNommeAucunProxy)
{
    ServeurHttpLocal serveur;
    ServeurHttpLocal proxy;
    ASSERT_TRUE(serveur.enEcoute() && proxy.enEcoute());
    serveur.definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\r\n"});
    proxy.definir(QStringLiteral("/v.ini"), {200, "[Tarvik]\r\n"});
    QProcessEnvironment env = sansProxy();
    env.insert(QStringLiteral("HTTP_PROXY"), proxy.adresse());
    // `HTTP_PROXY` is the only proxy variable left in `env`.
    const Execution e = executer(telecharger(serveur.adresse() + QStringLiteral("/v.ini")), env);
    EXPECT_EQ(e.code, 0);
    // "[Tarvik]\r\n" is 10 bytes, hence "corps 10".
    EXPECT_EQ(e.sortie, QByteArray("corps 10\n[Tarvik]\r\n"));
    // Exactly one request reached the server and none reached the proxy, so the download went
    // direct.
    EXPECT_EQ(serveur.requetes().size(), 1u);
    EXPECT_TRUE(proxy.requetes().empty());
}

} // namespace
