#include "platform/system/Reseau.h"

#include "platform/system/EcritureFichier.h"
#include "platform/system/Ouvreur.h"
#include "platform/system/Programme.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <optional>
#include <utility>

#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

namespace {

QString gAideImposee;

// The helper's answer (tarvik-reseau, platform/network/main.cpp): a line "suite" before each
// redirect it follows, then the answer proper.
constexpr int kRedirectionsMax = 5;
const QByteArray kSuite = QByteArrayLiteral("suite\n");
const QByteArray kOui = QByteArrayLiteral("oui\n");
const QByteArray kCorps = QByteArrayLiteral("corps ");

// What the student did while a request ran (clicks, keys, a window manager's close request) was
// held back by the wait; it is handled now, before anything else runs, so that it is neither
// lost in a message box that follows nor left waiting for one.
void traiterEntreesRetenues()
{
    if (QAbstractEventDispatcher* repartiteur = QAbstractEventDispatcher::instance())
        repartiteur->wakeUp();
    QCoreApplication::processEvents();
}

// Ends the helper and everything it started: they share its process group.
void terminerGroupe(qint64 pid)
{
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

// Runs the helper with `arguments` and returns its answer, past the "suite" lines; nothing when
// it did not end as a helper that has answered does (exit status 0), when it said more than
// `plafond` bytes, or when its time ran out. Its time: `delaiMs` from its start and again from
// each redirect it follows, never past `finSession`. The wait turns a local event loop that
// leaves user input aside.
std::optional<QByteArray> demander(const QStringList& arguments, qint64 plafond, int delaiMs,
                                   const QDeadlineTimer& finSession)
{
    const QString aide = CheminAideReseau();
    if (aide.isEmpty() || !QFileInfo(aide).isExecutable() || finSession.hasExpired())
        return std::nullopt;
    QProcess processus;
    processus.setProgram(aide);
    processus.setArguments(arguments);
    processus.setStandardInputFile(QProcess::nullDevice());
    processus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A group of its own, so that it is ended with all it started; and ended too if this
    // program ends first, however it ends.
    const pid_t parent = ::getpid();
    processus.setChildProcessModifier([parent] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
    });

    QEventLoop boucle;
    QTimer delai;
    delai.setSingleShot(true);
    qint64 pid = 0;
    bool coupe = false;
    bool nonLancee = false;
    QByteArray sortie;
    qsizetype lu = 0;
    int suites = 0;
    const auto armer = [&] {
        delai.start(static_cast<int>(std::clamp<qint64>(finSession.remainingTime(), 0, delaiMs)));
    };
    const auto couper = [&] {
        coupe = true;
        delai.stop();
        terminerGroupe(pid);
    };
    QObject::connect(&delai, &QTimer::timeout, &boucle, couper);
    QObject::connect(&processus, &QProcess::readyReadStandardOutput, &boucle, [&] {
        sortie += processus.readAllStandardOutput();
        if (coupe)
            return;
        if (sortie.size() > plafond)
            return couper();
        while (sortie.mid(lu, kSuite.size()) == kSuite) {
            lu += kSuite.size();
            if (++suites > kRedirectionsMax)
                return couper();
            armer();
        }
    });
    QObject::connect(&processus, &QProcess::finished, &boucle, &QEventLoop::quit);
    QObject::connect(&processus, &QProcess::errorOccurred, &boucle, [&](QProcess::ProcessError erreur) {
        if (erreur == QProcess::FailedToStart) {
            nonLancee = true;
            boucle.quit();
        }
    });
    processus.start(QIODevice::ReadOnly);
    pid = processus.processId();
    armer();
    if (processus.state() != QProcess::NotRunning)
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
    // Whatever it started and left behind goes too.
    terminerGroupe(pid);
    const bool repondu = !coupe && !nonLancee && processus.state() == QProcess::NotRunning
        && processus.exitStatus() == QProcess::NormalExit && processus.exitCode() == 0;
    traiterEntreesRetenues();
    if (!repondu)
        return std::nullopt;
    return sortie.mid(lu);
}

// The body in a download's answer ("corps N", then N bytes), within the cap; nothing for any
// other answer.
std::optional<QByteArray> corpsDeLaReponse(const QByteArray& reponse, qint64 tailleMax)
{
    const qsizetype finLigne = reponse.indexOf('\n');
    if (!reponse.startsWith(kCorps) || finLigne < 0)
        return std::nullopt;
    const char* const debut = reponse.constData() + kCorps.size();
    const char* const fin = reponse.constData() + finLigne;
    qint64 taille = -1;
    const auto [arret, erreur] = std::from_chars(debut, fin, taille);
    if (erreur != std::errc() || arret != fin || debut == fin || taille < 0 || taille > tailleMax
        || reponse.size() - finLigne - 1 != taille)
        return std::nullopt;
    return reponse.mid(finLigne + 1);
}

QString millisecondes(qint64 ms)
{
    return QString::number(std::max<qint64>(ms, 1));
}

} // namespace

LimitesReseau& limitesReseau()
{
    static LimitesReseau limites;
    return limites;
}

QString CheminAideReseau()
{
    if (!gAideImposee.isEmpty())
        return gAideImposee;
    return CheminDansDossier(DossierExecutable(), QStringLiteral("tarvik-reseau"));
}

QString setAideReseau(QString chemin)
{
    return std::exchange(gAideImposee, std::move(chemin));
}

SessionInternet::SessionInternet(const QString& agent) : m_agent(agent), m_fin(limitesReseau().delaiSessionMs)
{
}

bool SessionInternet::Sonder(const QString& adresse)
{
    if (!EstAdresseWeb(adresse))
        return false;
    const LimitesReseau& limites = limitesReseau();
    const std::optional<QByteArray> reponse =
        demander({QStringLiteral("sonder"), QString::fromLatin1(adresseWeb(adresse).toEncoded()), m_agent,
                  millisecondes(limites.delaiMs), millisecondes(m_fin.remainingTime())},
                 kOui.size(), limites.delaiMs, m_fin);
    return reponse == kOui;
}

bool SessionInternet::Telecharger(const QString& adresse, const QString& fichier)
{
    const QFileInfo existant(fichier);
    if ((existant.exists() || existant.isSymLink()) && !QFile::remove(fichier))
        return false;
    if (!EstAdresseWeb(adresse))
        return false;
    const LimitesReseau& limites = limitesReseau();
    const qint64 plafond = kSuite.size() * kRedirectionsMax + kCorps.size() + 24 + limites.tailleMax;
    const std::optional<QByteArray> reponse =
        demander({QStringLiteral("telecharger"), QString::fromLatin1(adresseWeb(adresse).toEncoded()), m_agent,
                  millisecondes(limites.delaiMs), millisecondes(m_fin.remainingTime()),
                  QString::number(limites.tailleMax)},
                 plafond, limites.delaiMs, m_fin);
    const std::optional<QByteArray> corps = reponse ? corpsDeLaReponse(*reponse, limites.tailleMax) : std::nullopt;
    return corps && EcrireFichierEntier(fichier, *corps, LienDestination::Remplacer);
}

} // namespace platform
