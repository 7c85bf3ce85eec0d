#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of the network code: answers each path as told,
// records every request, and can stay silent or send more than asked for. It runs in the test's
// own event loop, which the client's waiting loop keeps turning.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <map>
#include <vector>

class ServeurHttpLocal {
public:
    struct Reponse {
        int statut = 200;
        QByteArray corps;
        bool muet = false;         // read the request, never answer
        bool sansLongueur = false; // no Content-Length: the body ends when the connection closes
    };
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
            QByteArray texte = "HTTP/1.1 " + QByteArray::number(r.statut) + " Statut\r\nConnection: close\r\n";
            if (!r.sansLongueur)
                texte += "Content-Length: " + QByteArray::number(r.corps.size()) + "\r\n";
            texte += "Content-Type: text/plain\r\n\r\n" + r.corps;
            s->write(texte);
            s->disconnectFromHost();
        });
    }

    QTcpServer m_serveur;
    std::map<QString, Reponse> m_routes;
    std::map<QTcpSocket*, QByteArray> m_tampons;
    std::vector<Requete> m_requetes;
};
