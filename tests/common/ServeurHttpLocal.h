#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the network code: answers each path as told,
// records every request, and can stay silent or send more than asked for. It runs in the test's
// own event loop, which the client's waiting loop keeps turning. It can also play a hostile server
// that never ends its answer; what it sends stays bounded, and it stops when the client leaves.
//
// It serves a request for a whole address ("GET http://host/path", as a client sends it to a
// forwarding proxy) from the same routes, so it can stand for a proxy too; like many proxies it
// refuses every CONNECT tunnel.

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QString>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <sys/socket.h>

class ServeurHttpLocal {
public:
    enum class Hostile {
        Non,
        FlotMorceaux,   // a chunked body as fast as the client takes it, without end
        Goutte,         // a long body, one byte every millisecond
        EntetesSansFin, // header lines without end
        ContinueSansFin // "100 Continue" answers without end
    };
    struct Reponse {
        int statut = 200;
        QByteArray corps;
        bool muet = false;         // read the request, never answer
        bool sansLongueur = false; // no Content-Length: the body ends when the connection closes
        Hostile hostile = Hostile::Non;
        bool enMorceaux = false;   // the body in small chunks, with an extension and a trailer
        QByteArray emplacement{};  // a Location header
        QByteArray brut{};         // when set, the whole answer as sent, instead of the above
        bool reinitialiser = false; // end the connection with a reset rather than a close
        bool garder = false;       // keep the connection open for the next request, as most servers do
        bool retenue = false;      // answer only when the test lets it go (liberer)
    };
    // Time-outs for the client under test: a silent server is given up on at once, one that
    // answers is never cut short, however loaded the machine.
    static constexpr int kDelaiMuetMs = 100;
    static constexpr int kDelaiReponseMs = 10000;

    struct Requete {
        QString chemin;    // the path, also when the whole address was asked for
        QByteArray agent;
        QByteArray ligne;  // the request line as received
        QByteArray hote;   // the Host header
    };

    ServeurHttpLocal() : ServeurHttpLocal(std::make_unique<QTcpServer>()) {}
    // An https server with the given certificate and key.
    explicit ServeurHttpLocal(const QSslConfiguration& tls) : ServeurHttpLocal(serveurTls(tls)) {}

    bool enEcoute() const { return m_serveur->isListening(); }
    QString adresse() const
    {
        return QStringLiteral("%1://127.0.0.1:%2")
            .arg(qobject_cast<QSslServer*>(m_serveur.get()) ? QStringLiteral("https") : QStringLiteral("http"))
            .arg(m_serveur->serverPort());
    }
    void definir(const QString& chemin, const Reponse& r) { m_routes[chemin] = r; }
    // Sends the answers held so far (Reponse::retenue).
    void liberer()
    {
        for (auto& [s, r] : std::exchange(m_retenues, {})) {
            if (s)
                repondre(s, r);
        }
    }
    const std::vector<Requete>& requetes() const { return m_requetes; }

    // The address of a port on which nothing listens: connections to it are refused.
    static QString AdresseRefusee()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        const quint16 port = s.serverPort();
        s.close();
        return QStringLiteral("http://127.0.0.1:%1").arg(port);
    }

private:
    explicit ServeurHttpLocal(std::unique_ptr<QTcpServer> serveur) : m_serveur(std::move(serveur))
    {
        m_serveur->listen(QHostAddress::LocalHost, 0);
        QObject::connect(m_serveur.get(), &QTcpServer::pendingConnectionAvailable, m_serveur.get(), [this] {
            while (QTcpSocket* s = m_serveur->nextPendingConnection())
                accueillir(s);
        });
    }
    static std::unique_ptr<QTcpServer> serveurTls(const QSslConfiguration& tls)
    {
        auto serveur = std::make_unique<QSslServer>();
        serveur->setSslConfiguration(tls);
        return serveur;
    }

    void accueillir(QTcpSocket* s)
    {
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray& tampon = m_tampons[s];
            tampon += s->readAll();
            const qsizetype finEntetes = tampon.indexOf("\r\n\r\n");
            if (finEntetes < 0)
                return;
            const QList<QByteArray> lignes = tampon.left(finEntetes).split('\n');
            tampon.clear();
            Requete rq;
            rq.ligne = lignes.value(0).trimmed();
            const QList<QByteArray> premiere = rq.ligne.split(' ');
            const QByteArray cible = premiere.value(1);
            rq.chemin = cible.startsWith('/') ? QString::fromUtf8(cible) : QUrl::fromEncoded(cible).path();
            for (const QByteArray& l : lignes) {
                if (l.toLower().startsWith("user-agent:"))
                    rq.agent = l.mid(11).trimmed();
                if (l.toLower().startsWith("host:"))
                    rq.hote = l.mid(5).trimmed();
            }
            m_requetes.push_back(rq);
            if (premiere.value(0) == "CONNECT") {
                s->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                s->disconnectFromHost();
                return;
            }
            auto route = m_routes.find(rq.chemin);
            const Reponse r = route != m_routes.end() ? route->second : Reponse{404, "absent", false, false};
            if (r.muet)
                return;
            if (r.retenue) {
                Reponse plusTard = r;
                plusTard.retenue = false;
                m_retenues.emplace_back(s, plusTard);
                return;
            }
            repondre(s, r);
        });
    }

    void repondre(QTcpSocket* s, const Reponse& r)
    {
        if (r.hostile != Hostile::Non)
            return sansFin(s, r);
        if (!r.brut.isEmpty()) {
            s->write(r.brut);
            return terminer(s, r.reinitialiser);
        }
        QByteArray texte = "HTTP/1.1 " + QByteArray::number(r.statut) + " Statut\r\n"
            + (r.garder ? "" : "Connection: close\r\n");
        if (!r.emplacement.isEmpty())
            texte += "Location: " + r.emplacement + "\r\n";
        if (r.enMorceaux) {
            texte += "Transfer-Encoding: chunked\r\n\r\n";
            for (qsizetype i = 0; i < r.corps.size(); i += 7) {
                const QByteArray morceau = r.corps.mid(i, 7);
                texte += QByteArray::number(morceau.size(), 16) + ";ext=1\r\n" + morceau + "\r\n";
            }
            texte += "0\r\nX-Fin: oui\r\n\r\n";
        } else {
            if (!r.sansLongueur)
                texte += "Content-Length: " + QByteArray::number(r.corps.size()) + "\r\n";
            texte += "Content-Type: text/plain\r\n\r\n" + r.corps;
        }
        s->write(texte);
        if (!r.garder)
            terminer(s, r.reinitialiser);
    }

    // A close once everything is sent, or a reset that drops the connection at once.
    static void terminer(QTcpSocket* s, bool reinitialiser)
    {
        if (!reinitialiser)
            return s->disconnectFromHost();
        s->flush();
        s->waitForBytesWritten(1000);
        const linger brutal{1, 0};
        ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &brutal, sizeof brutal);
        s->abort();
    }

    // Sends without end, a bounded amount at a time and 256 MiB at most, while the client reads.
    // The flood and the drip answer with the route's status and Location, if it has one.
    void sansFin(QTcpSocket* s, const Reponse& r)
    {
        const Hostile h = r.hostile;
        const QByteArray statut = "HTTP/1.1 " + QByteArray::number(r.statut) + " Statut\r\n"
            + (r.emplacement.isEmpty() ? QByteArray() : "Location: " + r.emplacement + "\r\n");
        QByteArray debut, motif;
        switch (h) {
        case Hostile::FlotMorceaux:
            debut = statut + "Transfer-Encoding: chunked\r\n\r\n";
            motif = "4000\r\n" + QByteArray(0x4000, 'x') + "\r\n";
            break;
        case Hostile::Goutte:
            debut = statut + "Content-Length: 60000\r\n\r\n";
            motif = "x";
            break;
        case Hostile::EntetesSansFin:
            debut = statut;
            motif = "X-Remplissage: " + QByteArray(1000, 'x') + "\r\n";
            break;
        case Hostile::ContinueSansFin:
            motif = "HTTP/1.1 100 Continue\r\n\r\n";
            break;
        case Hostile::Non:
            return;
        }
        auto envoye = std::make_shared<qint64>(0);
        s->write(debut);
        if (h == Hostile::Goutte) {
            auto* minuteur = new QTimer(s);
            auto position = std::make_shared<qsizetype>(0);
            QObject::connect(minuteur, &QTimer::timeout, s, [s, motif, position] {
                s->write(motif.mid(*position % motif.size(), 1));
                ++*position;
            });
            minuteur->start(1);
            return;
        }
        auto pousser = [s, motif, envoye] {
            while (s->state() == QAbstractSocket::ConnectedState && s->bytesToWrite() < 256 * 1024
                   && *envoye < 256 * 1024 * 1024) {
                s->write(motif);
                *envoye += motif.size();
            }
        };
        QObject::connect(s, &QTcpSocket::bytesWritten, s, pousser);
        pousser();
    }

    std::unique_ptr<QTcpServer> m_serveur;
    std::map<QString, Reponse> m_routes;
    std::map<QTcpSocket*, QByteArray> m_tampons;
    std::vector<Requete> m_requetes;
    std::vector<std::pair<QPointer<QTcpSocket>, Reponse>> m_retenues;
};
