#pragma once
// The host of a proxy auto-configuration script (PAC) on 127.0.0.1, as a school network serves
// it, or as it fails: silent, one byte a second, a late 404, or a host whose packets are lost
// (a listening socket whose queue is full: new connections wait, unanswered). It runs in the
// test's own event loop.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class ServeurPac {
public:
    enum class Mode { Script, Muet, Goutte, Tardif404, Injoignable };

    ServeurPac(Mode mode, const QByteArray& script = {}) : m_mode(mode)
    {
        m_reponse = "HTTP/1.1 200 OK\r\nContent-Type: application/x-ns-proxy-autoconfig\r\nContent-Length: "
            + QByteArray::number(script.size()) + "\r\nConnection: close\r\n\r\n" + script;
        if (mode == Mode::Injoignable) {
            injoignable();
            return;
        }
        m_serveur.listen(QHostAddress::LocalHost, 0);
        m_port = m_serveur.serverPort();
        QObject::connect(&m_serveur, &QTcpServer::pendingConnectionAvailable, &m_serveur, [this] {
            while (QTcpSocket* s = m_serveur.nextPendingConnection())
                accueillir(s);
        });
    }
    ~ServeurPac()
    {
        for (int fd : m_prises)
            ::close(fd);
    }
    ServeurPac(const ServeurPac&) = delete;
    ServeurPac& operator=(const ServeurPac&) = delete;

    bool enEcoute() const { return m_port != 0; }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1/proxy.pac").arg(m_port); }
    int demandes() const { return m_demandes; }

private:
    void accueillir(QTcpSocket* s)
    {
        QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
            m_recu[s] += s->readAll();
            if (!m_recu[s].contains("\r\n\r\n"))
                return;
            m_recu[s].clear();
            ++m_demandes;
            switch (m_mode) {
            case Mode::Script:
                s->write(m_reponse);
                s->disconnectFromHost();
                break;
            case Mode::Goutte: {
                auto* minuteur = new QTimer(s);
                auto position = std::make_shared<qsizetype>(0);
                QObject::connect(minuteur, &QTimer::timeout, s, [this, s, position] {
                    if (*position < m_reponse.size())
                        s->write(m_reponse.mid((*position)++, 1));
                });
                minuteur->start(1000);
                break;
            }
            case Mode::Tardif404:
                QTimer::singleShot(6000, s, [s] {
                    s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    s->disconnectFromHost();
                });
                break;
            case Mode::Muet:
            case Mode::Injoignable:
                break;
            }
        });
    }

    // A socket that listens with room for one connection, and two connections that take it and
    // more: the kernel drops every new connection's first packet, as a host out of reach does.
    void injoignable()
    {
        const int ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        if (ecoute < 0)
            return;
        m_prises.push_back(ecoute);
        if (::bind(ecoute, reinterpret_cast<sockaddr*>(&adresse), taille) != 0 || ::listen(ecoute, 0) != 0
            || ::getsockname(ecoute, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            return;
        for (int i = 0; i < 3; ++i) {
            const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (client < 0)
                return;
            m_prises.push_back(client);
            ::connect(client, reinterpret_cast<sockaddr*>(&adresse), taille);
        }
        m_port = ntohs(adresse.sin_port);
    }

    Mode m_mode;
    QByteArray m_reponse;
    QTcpServer m_serveur;
    quint16 m_port = 0;
    int m_demandes = 0;
    std::map<QTcpSocket*, QByteArray> m_recu;
    std::vector<int> m_prises;
};
