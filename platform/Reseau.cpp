#include "platform/Reseau.h"

#include "platform/EcritureFichier.h"
#include "platform/Ouvreur.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace platform {

namespace {

// What one answer may spend on its status line, headers, interim answers and trailers together.
constexpr qsizetype kTailleEntetesMax = 16 * 1024;
// A chunk's size line.
constexpr qsizetype kTailleLigneMorceauMax = 1024;
// Bytes the socket may hold for us before it stops reading from the system.
constexpr qint64 kTamponSocket = 64 * 1024;
constexpr int kRedirectionsMax = 5;

enum class But { Sonde, Corps };

// One request and its answer over one connection, which is closed and gone when it returns.
class Echange {
public:
    struct Issue {
        bool repondu = false; // a final status and its headers arrived
        int statut = 0;
        bool complet = false; // the whole body arrived, within the cap
        QByteArray corps;
        QByteArray emplacement; // Location header
    };

    Echange(const QUrl& url, const QString& agent, But but, qint64 tailleMax)
        : m_url(url), m_agent(agent), m_but(but), m_tailleMax(tailleMax)
    {
    }

    Issue executer(int delaiMs)
    {
        if (delaiMs <= 0)
            return m_issue;
        const bool chiffre = m_url.scheme() == QLatin1String("https");
        if (chiffre && !QSslSocket::supportsSsl())
            return m_issue;
        std::unique_ptr<QTcpSocket> socket(chiffre ? new QSslSocket : new QTcpSocket);
        m_socket = socket.get();
        m_socket->setReadBufferSize(kTamponSocket);
        QEventLoop boucle;
        m_boucle = &boucle;
        QObject::connect(m_socket, &QAbstractSocket::readyRead, &boucle, [this] { lire(); });
        QObject::connect(m_socket, &QAbstractSocket::disconnected, &boucle, [this] { finDeConnexion(); });
        QObject::connect(m_socket, &QAbstractSocket::errorOccurred, &boucle, [this] { finDeConnexion(); });
        const quint16 port = static_cast<quint16>(m_url.port(chiffre ? 443 : 80));
        if (chiffre) {
            auto* ssl = static_cast<QSslSocket*>(m_socket);
            QObject::connect(ssl, &QSslSocket::encrypted, &boucle, [this] { envoyer(); });
            ssl->connectToHostEncrypted(m_url.host(), port);
        } else {
            QObject::connect(m_socket, &QAbstractSocket::connected, &boucle, [this] { envoyer(); });
            m_socket->connectToHost(m_url.host(), port);
        }
        QTimer minuteur;
        minuteur.setSingleShot(true);
        QObject::connect(&minuteur, &QTimer::timeout, &boucle, [this] { terminer(); });
        minuteur.start(delaiMs);
        if (!m_fini)
            boucle.exec(QEventLoop::ExcludeUserInputEvents);
        // Gone at once: no thread or buffer of it waits behind us.
        m_socket->disconnect();
        m_socket->abort();
        return m_issue;
    }

private:
    enum class Etat { Entetes, Longueur, Morceaux, MorceauTaille, MorceauFin, Annexes, JusquALaFin, Fini };

    void envoyer()
    {
        QByteArray hote = m_url.host(QUrl::FullyEncoded).toUtf8();
        if (hote.contains(':'))
            hote = '[' + hote + ']';
        if (m_url.port() != -1)
            hote += ':' + QByteArray::number(m_url.port());
        QByteArray cible = m_url.path(QUrl::FullyEncoded).toUtf8();
        if (cible.isEmpty())
            cible = "/";
        if (m_url.hasQuery())
            cible += '?' + m_url.query(QUrl::FullyEncoded).toUtf8();
        // Fresh from the server, nothing cached on the way, the body as sent (the cap holds for
        // what is kept, not for a compressed form).
        m_socket->write("GET " + cible + " HTTP/1.1\r\nHost: " + hote + "\r\nUser-Agent: " + m_agent.toUtf8()
                        + "\r\nAccept-Encoding: identity\r\nCache-Control: no-cache\r\nPragma: no-cache"
                          "\r\nConnection: close\r\n\r\n");
    }

    void terminer()
    {
        m_fini = true;
        m_etat = Etat::Fini;
        if (m_boucle)
            m_boucle->quit();
    }

    void reussir()
    {
        m_issue.complet = true;
        terminer();
    }

    void finDeConnexion()
    {
        if (m_fini)
            return;
        lire();
        if (m_etat == Etat::JusquALaFin)
            reussir();
        else
            terminer();
    }

    // One line from the received bytes, without its end; false while it is incomplete, or when
    // it passes `max` (then the answer is given up).
    bool ligne(QByteArray& sortie, qsizetype max)
    {
        const qsizetype fin = m_tampon.indexOf('\n');
        if (fin < 0) {
            if (m_tampon.size() > max)
                terminer();
            return false;
        }
        if (fin > max) {
            terminer();
            return false;
        }
        sortie = m_tampon.left(fin);
        if (sortie.endsWith('\r'))
            sortie.chop(1);
        m_tampon.remove(0, fin + 1);
        return true;
    }

    bool ajouterAuCorps(qsizetype n)
    {
        if (m_issue.corps.size() + n > m_tailleMax) {
            terminer();
            return false;
        }
        m_issue.corps += m_tampon.left(n);
        m_tampon.remove(0, n);
        return true;
    }

    void entete(const QByteArray& l)
    {
        if (m_statut == 0) {
            // "HTTP/1.1 200 OK"
            const QList<QByteArray> mots = l.split(' ');
            bool ok = false;
            const int statut = mots.value(1).toInt(&ok);
            if (!l.startsWith("HTTP/1.") || !ok || statut < 100 || statut > 999) {
                terminer();
                return;
            }
            m_statut = statut;
            return;
        }
        const qsizetype deuxPoints = l.indexOf(':');
        if (deuxPoints <= 0)
            return;
        const QByteArray nom = l.left(deuxPoints).trimmed().toLower();
        const QByteArray valeur = l.mid(deuxPoints + 1).trimmed();
        if (nom == "content-length") {
            bool ok = false;
            m_longueur = valeur.toLongLong(&ok);
            if (!ok || m_longueur < 0)
                m_longueur = -2;
        } else if (nom == "transfer-encoding") {
            m_morceaux = valeur.toLower().contains("chunked");
        } else if (nom == "location") {
            m_issue.emplacement = valeur;
        }
    }

    void finDesEntetes()
    {
        if (m_statut < 200) {
            // An interim answer (100 Continue...): the real one follows, on the same budget.
            if (m_statut == 101)
                return terminer();
            m_statut = 0;
            m_longueur = -1;
            m_morceaux = false;
            m_issue.emplacement.clear();
            return;
        }
        m_issue.repondu = true;
        m_issue.statut = m_statut;
        if (m_but == But::Sonde || m_statut == 204 || m_statut == 304)
            return reussir();
        if (m_morceaux) {
            m_etat = Etat::MorceauTaille;
        } else if (m_longueur == -2) {
            terminer();
        } else if (m_longueur >= 0) {
            if (m_longueur > m_tailleMax)
                return terminer();
            m_etat = Etat::Longueur;
            if (m_longueur == 0)
                reussir();
        } else {
            m_etat = Etat::JusquALaFin;
        }
    }

    void lire()
    {
        if (m_fini)
            return;
        m_tampon += m_socket->readAll();
        QByteArray l;
        while (!m_fini) {
            switch (m_etat) {
            case Etat::Entetes:
            case Etat::Annexes: {
                const qsizetype avant = m_tampon.size();
                if (!ligne(l, kTailleEntetesMax - m_entetesLus))
                    return;
                m_entetesLus += avant - m_tampon.size();
                if (m_etat == Etat::Annexes) {
                    if (l.isEmpty())
                        reussir();
                    break;
                }
                if (l.isEmpty() && m_statut != 0)
                    finDesEntetes();
                else if (!l.isEmpty())
                    entete(l);
                break;
            }
            case Etat::Longueur: {
                const qsizetype n = std::min<qint64>(m_tampon.size(), m_longueur - m_issue.corps.size());
                if (!ajouterAuCorps(n))
                    return;
                if (m_issue.corps.size() == m_longueur)
                    return reussir();
                return;
            }
            case Etat::JusquALaFin:
                ajouterAuCorps(m_tampon.size());
                return;
            case Etat::MorceauTaille: {
                if (!ligne(l, kTailleLigneMorceauMax))
                    return;
                bool ok = false;
                m_resteMorceau = l.split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok || m_resteMorceau < 0)
                    return terminer();
                if (m_resteMorceau == 0) {
                    m_etat = Etat::Annexes;
                    break;
                }
                if (m_issue.corps.size() + m_resteMorceau > m_tailleMax)
                    return terminer();
                m_etat = Etat::Morceaux;
                break;
            }
            case Etat::Morceaux: {
                const qsizetype n = std::min<qint64>(m_tampon.size(), m_resteMorceau);
                if (n == 0 || !ajouterAuCorps(n))
                    return;
                m_resteMorceau -= n;
                if (m_resteMorceau == 0)
                    m_etat = Etat::MorceauFin;
                break;
            }
            case Etat::MorceauFin:
                if (!ligne(l, 2))
                    return;
                if (!l.isEmpty())
                    return terminer();
                m_etat = Etat::MorceauTaille;
                break;
            case Etat::Fini:
                return;
            }
        }
    }

    QUrl m_url;
    QString m_agent;
    But m_but;
    qint64 m_tailleMax;
    QTcpSocket* m_socket = nullptr;
    QEventLoop* m_boucle = nullptr;
    bool m_fini = false;
    Etat m_etat = Etat::Entetes;
    QByteArray m_tampon;
    qsizetype m_entetesLus = 0;
    int m_statut = 0;
    qint64 m_longueur = -1; // -1: not given, -2: unreadable
    bool m_morceaux = false;
    qint64 m_resteMorceau = 0;
    Issue m_issue;
};

bool estRedirection(int statut)
{
    return statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308;
}

} // namespace

LimitesReseau& limitesReseau()
{
    static LimitesReseau limites;
    return limites;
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
    return Echange(adresseWeb(adresse), m_agent, But::Sonde, 0).executer(delaiRequete()).repondu;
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
        const Echange::Issue issue = Echange(url, m_agent, But::Corps, limitesReseau().tailleMax).executer(delaiRequete());
        if (!issue.repondu)
            return false;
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
