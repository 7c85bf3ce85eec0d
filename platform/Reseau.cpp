#include "platform/Reseau.h"

#include "platform/EcritureFichier.h"
#include "platform/Ouvreur.h"
#include "platform/Programme.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <set>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kRedirectionsMax = 5;
// What Qt's network thread may read ahead of us from a body.
constexpr qint64 kTamponLecture = 64 * 1024;

// One manager for the whole run: destroying one waits for its thread, so it is never destroyed.
// Proxies come from the system's settings (http_proxy, https_proxy, no_proxy, the desktop's).
QNetworkAccessManager& gestionnaire()
{
    static QNetworkAccessManager* const g = [] {
        QNetworkProxyFactory::setUseSystemConfiguration(true);
        return new QNetworkAccessManager;
    }();
    return *g;
}

// Qt's network thread reads status and header lines a byte at a time for as long as the server
// has more to give, and only then looks at its events: a server that sends headers without end
// keeps it reading, and keeping them, after the request was given up. So the connections of a
// request given up are reset under it (a TCP socket "connected" to no address drops its
// connection, with a reset to the server), and Qt's next read ends in an error. They are told
// by what the request opened: TCP sockets that did not exist before it and lead to the server's
// or the proxy's port. Each is reached through a copy of its descriptor, checked to be the same
// socket, so a descriptor that Qt closes meanwhile is never mistaken for another file.
class ConnexionsDeLaRequete {
public:
    explicit ConnexionsDeLaRequete(const QUrl& url) : m_avant(sockets())
    {
        m_ports.insert(static_cast<quint16>(url.port(url.scheme() == QLatin1String("https") ? 443 : 80)));
        for (const QNetworkProxy& p : QNetworkProxyFactory::proxyForQuery(QNetworkProxyQuery(url))) {
            if (p.type() != QNetworkProxy::NoProxy && p.type() != QNetworkProxy::DefaultProxy)
                m_ports.insert(p.port());
        }
    }

    void couper() const
    {
        for (const Socket& s : sockets()) {
            if (m_avant.count(s) != 0)
                continue;
            const int copie = ::fcntl(s.first, F_DUPFD_CLOEXEC, 0);
            struct stat etat {};
            if (copie >= 0 && ::fstat(copie, &etat) == 0 && etat.st_ino == s.second
                && m_ports.count(portDistant(copie)) != 0) {
                sockaddr aucune {};
                aucune.sa_family = AF_UNSPEC;
                ::connect(copie, &aucune, sizeof aucune);
            }
            if (copie >= 0)
                ::close(copie);
        }
    }

private:
    using Socket = std::pair<int, ino_t>;

    static std::set<Socket> sockets()
    {
        std::set<Socket> s;
        PourChaquePoigneeOuverte([&s](int fd, const struct stat& etat) {
            if (S_ISSOCK(etat.st_mode))
                s.insert({fd, etat.st_ino});
        });
        return s;
    }

    // The port at the other end of a TCP connection, 0 for any other socket.
    static quint16 portDistant(int fd)
    {
        int type = 0;
        socklen_t taille = sizeof type;
        if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &taille) != 0 || type != SOCK_STREAM)
            return 0;
        sockaddr_storage adresse {};
        taille = sizeof adresse;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            return 0;
        if (adresse.ss_family == AF_INET)
            return ntohs(reinterpret_cast<const sockaddr_in&>(adresse).sin_port);
        if (adresse.ss_family == AF_INET6)
            return ntohs(reinterpret_cast<const sockaddr_in6&>(adresse).sin6_port);
        return 0;
    }

    std::set<Socket> m_avant;
    std::set<quint16> m_ports;
};

enum class But { Sonde, Corps };

struct Issue {
    bool repondu = false;  // a final status and its headers arrived
    int statut = 0;
    bool complet = false;  // the whole body arrived, as its headers announced it, within the cap
    QByteArray corps;
    QByteArray emplacement; // Location of a redirect
};

qint64 longueurDuCorps(const QNetworkReply& reponse)
{
    return LongueurDuCorps(reponse.rawHeader("Transfer-Encoding"), reponse.hasRawHeader("Content-Length"),
                           reponse.rawHeader("Content-Length"));
}

bool estRedirection(int statut)
{
    return statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308;
}

// One request and its answer, waited for in a local loop that leaves user input aside (the
// screens still paint), for `delaiMs` at most. A redirect is given up at its headers: where it
// leads is all that is wanted of it. Nothing of the request outlives the call.
Issue executer(const QUrl& url, const QString& agent, But but, qint64 tailleMax, int delaiMs)
{
    Issue issue;
    if (delaiMs <= 0)
        return issue;
    QNetworkRequest requete(url);
    requete.setHeader(QNetworkRequest::UserAgentHeader, agent);
    // Fresh from the server, nothing stored on the way; the body as sent, so that its length is
    // the one announced and the cap holds for what is kept.
    requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    requete.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    requete.setRawHeader("Cache-Control", "no-cache");
    requete.setRawHeader("Pragma", "no-cache");
    requete.setRawHeader("Accept-Encoding", "identity");
    // HTTP/1.1 only: a whole body is told by its Content-Length.
    requete.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Qt would read a redirect's whole body before it follows it: redirects are followed here.
    requete.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    requete.setTransferTimeout(delaiMs);

    QNetworkAccessManager& reseau = gestionnaire(); // first, for it sets the proxies up
    const ConnexionsDeLaRequete connexions(url);
    QEventLoop boucle;
    const std::unique_ptr<QNetworkReply> reponse(reseau.get(requete));
    reponse->setReadBufferSize(kTamponLecture);
    bool abandonnee = false;
    const auto abandonner = [&] {
        abandonnee = true;
        if (reponse->isRunning())
            reponse->abort();
    };
    QObject::connect(reponse.get(), &QNetworkReply::metaDataChanged, &boucle, [&] {
        const QVariant statut = reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        issue.repondu = statut.isValid();
        issue.statut = statut.toInt();
        issue.emplacement = reponse->rawHeader("Location");
        // The probe wants nothing of the page; a redirect, nothing of its body; a body that could
        // not be known whole, or that would pass the cap, is not read.
        const qint64 longueur = longueurDuCorps(*reponse);
        if (but == But::Sonde || estRedirection(issue.statut) || longueur < 0 || longueur > tailleMax)
            abandonner();
    });
    QObject::connect(reponse.get(), &QNetworkReply::readyRead, &boucle, [&] {
        // Given up as soon as the cap would be passed, before anything more is kept.
        if (issue.corps.size() + reponse->bytesAvailable() > tailleMax)
            return abandonner();
        issue.corps += reponse->readAll();
    });
    QObject::connect(reponse.get(), &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    QTimer minuteur;
    minuteur.setSingleShot(true);
    QObject::connect(&minuteur, &QTimer::timeout, &boucle, abandonner);
    minuteur.start(delaiMs);
    if (reponse->isRunning())
        boucle.exec(QEventLoop::ExcludeUserInputEvents);

    if (!abandonnee && reponse->error() == QNetworkReply::NoError) {
        issue.corps += reponse->readAll();
        // The announced length was checked against the cap at the headers.
        issue.complet = longueurDuCorps(*reponse) == issue.corps.size();
    } else {
        connexions.couper();
    }
    return issue;
}

} // namespace

LimitesReseau& limitesReseau()
{
    static LimitesReseau limites;
    return limites;
}

qint64 LongueurAnnoncee(const QByteArray& valeur)
{
    const QByteArray chiffres = valeur.trimmed();
    if (chiffres.isEmpty())
        return -1;
    qint64 n = 0;
    int significatifs = 0;
    for (const char c : chiffres) {
        if (c < '0' || c > '9')
            return -1;
        // 18 digits at most after the leading zeros: far from qint64's limit, far above any cap.
        if ((n > 0 || c != '0') && ++significatifs > 18)
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

qint64 LongueurDuCorps(const QByteArray& codage, bool longueurPresente, const QByteArray& longueur)
{
    if (!codage.isEmpty() || !longueurPresente)
        return -1;
    qint64 annoncee = -1;
    for (const QByteArray& morceau : longueur.split(',')) {
        const qint64 n = LongueurAnnoncee(morceau);
        if (n < 0 || (annoncee >= 0 && n != annoncee))
            return -1;
        annoncee = n;
    }
    return annoncee;
}

SessionInternet::SessionInternet(const QString& agent)
    : m_agent(agent), m_fin(limitesReseau().delaiSessionMs)
{
}

int SessionInternet::delaiRequete() const
{
    return static_cast<int>(std::min<qint64>(limitesReseau().delaiMs, m_fin.remainingTime()));
}

bool SessionInternet::Sonder(const QString& adresse)
{
    if (!EstAdresseWeb(adresse))
        return false;
    return executer(adresseWeb(adresse), m_agent, But::Sonde, 0, delaiRequete()).repondu;
}

bool SessionInternet::Telecharger(const QString& adresse, const QString& fichier)
{
    const QFileInfo existant(fichier);
    if ((existant.exists() || existant.isSymLink()) && !QFile::remove(fichier))
        return false;
    if (!EstAdresseWeb(adresse))
        return false;
    QUrl url = adresseWeb(adresse);
    for (int redirections = 0; redirections <= kRedirectionsMax; ++redirections) {
        const Issue issue = executer(url, m_agent, But::Corps, limitesReseau().tailleMax, delaiRequete());
        if (estRedirection(issue.statut)) {
            // Followed while it stays on the web and never from https down to http.
            if (issue.emplacement.isEmpty())
                return false;
            const QUrl suivante = url.resolved(QUrl::fromEncoded(issue.emplacement));
            if (!EstAdresseWeb(suivante.toString())
                || (url.scheme() == QLatin1String("https") && suivante.scheme() != QLatin1String("https")))
                return false;
            url = suivante;
            continue;
        }
        if (!issue.complet || issue.statut < 200 || issue.statut > 299)
            return false;
        return EcrireFichierEntier(fichier, issue.corps, LienDestination::Remplacer);
    }
    return false;
}

} // namespace platform
