#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the network code: answers each path as told,
// records every request, and can stay silent or send more than asked for. It runs in the test's
// own event loop, which the client's waiting loop keeps turning. It can also play a hostile server
// that never ends its answer; what it sends stays bounded, and it stops when the client leaves.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <map>
#include <memory>
#include <vector>

class ServeurHttpLocal {
public:
    enum class Hostile {
        Non,
        FlotMorceaux,   // a chunked body as fast as the client takes it, without end
        Goutte,         // a chunked body of one-byte chunks, one every millisecond, without end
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
    };
    // Time-outs for the client under test: a silent server is given up on at once, one that
    // answers is never cut short, however loaded the machine.
    static constexpr int kDelaiMuetMs = 100;
    static constexpr int kDelaiReponseMs = 10000;

    struct Requete {
        QString chemin;
        QByteArray agent;
    };

    ServeurHttpLocal()
    {
        m_serveur.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_serveur, &QTcpServer::newConnection, &m_serveur, [this] {
            while (QTcpSocket* s = m_serveur.nextPendingConnection())
                accueillir(s);
        });
    }

    bool enEcoute() const { return m_serveur.isListening(); }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_serveur.serverPort()); }
    void definir(const QString& chemin, const Reponse& r) { m_routes[chemin] = r; }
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
            const QList<QByteArray> premiere = lignes.value(0).trimmed().split(' ');
            rq.chemin = QString::fromUtf8(premiere.value(1));
            for (const QByteArray& l : lignes) {
                if (l.toLower().startsWith("user-agent:"))
                    rq.agent = l.mid(11).trimmed();
            }
            m_requetes.push_back(rq);
            auto route = m_routes.find(rq.chemin);
            const Reponse r = route != m_routes.end() ? route->second : Reponse{404, "absent", false, false};
            if (r.muet)
                return;
            if (r.hostile != Hostile::Non)
                return sansFin(s, r.hostile);
            QByteArray texte = "HTTP/1.1 " + QByteArray::number(r.statut) + " Statut\r\nConnection: close\r\n";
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
            s->disconnectFromHost();
        });
    }

    // Sends without end, a bounded amount at a time and 256 MiB at most, while the client reads.
    void sansFin(QTcpSocket* s, Hostile h)
    {
        QByteArray debut, motif;
        switch (h) {
        case Hostile::FlotMorceaux:
            debut = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
            motif = "4000\r\n" + QByteArray(0x4000, 'x') + "\r\n";
            break;
        case Hostile::Goutte:
            debut = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
            motif = "1\r\nx\r\n";
            break;
        case Hostile::EntetesSansFin:
            debut = "HTTP/1.1 200 OK\r\n";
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

    QTcpServer m_serveur;
    std::map<QString, Reponse> m_routes;
    std::map<QTcpSocket*, QByteArray> m_tampons;
    std::vector<Requete> m_requetes;
};
