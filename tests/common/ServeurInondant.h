#pragma once
// A hostile server on 127.0.0.1 that runs in a thread of its own, so that it goes on sending
// while the test's thread waits. It answers its first requests with a small file, keeping the
// connection open, and the next one with a status line and then header lines without end, as
// fast as the client takes them, until the client lets go of the connection (or 1 GiB has gone).
// It answers a request for a whole address as one for a path, so it can stand for a forwarding
// proxy too. It tells whether the client has let go of the flooded connection, and when.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class ServeurInondant {
public:
    // The file of the answers before the flood.
    static constexpr const char* kFichier = "[Tarvik]\r\nVersion=20140101-10h00\r\n";

    // `reponsesAvant`: how many requests get the file before one gets the flood.
    explicit ServeurInondant(int reponsesAvant = 0) : m_reponsesAvant(reponsesAvant)
    {
        m_ecoute = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in adresse {};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        if (m_ecoute < 0 || ::bind(m_ecoute, reinterpret_cast<sockaddr*>(&adresse), taille) != 0
            || ::listen(m_ecoute, 4) != 0
            || ::getsockname(m_ecoute, reinterpret_cast<sockaddr*>(&adresse), &taille) != 0)
            return;
        m_port = ntohs(adresse.sin_port);
        m_fil = std::thread([this] { servir(); });
    }
    ~ServeurInondant()
    {
        m_arret = true;
        ::shutdown(m_ecoute, SHUT_RDWR);
        if (m_client >= 0)
            ::shutdown(m_client, SHUT_RDWR); // ends a send that waits on a client that reads no more
        if (m_fil.joinable())
            m_fil.join();
        ::close(m_ecoute);
    }
    ServeurInondant(const ServeurInondant&) = delete;
    ServeurInondant& operator=(const ServeurInondant&) = delete;

    bool enEcoute() const { return m_port != 0; }
    QString adresse() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Waits, for `delaiMs` at most, for the client to close the flooded connection.
    bool lache(int delaiMs) const
    {
        QElapsedTimer t;
        t.start();
        while (!m_lache && t.elapsed() < delaiMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return m_lache;
    }
    long long envoye() const { return m_envoye; }
    // Connections accepted so far.
    int connexions() const { return m_connexions; }

private:
    void servir()
    {
        int reponses = 0;
        while (!m_arret) {
            const int client = ::accept4(m_ecoute, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                return;
            ++m_connexions;
            m_client = client;
            std::string recu;
            bool inonde = false;
            while (!m_arret && lireRequete(client, recu)) {
                if (reponses < m_reponsesAvant) {
                    ++reponses;
                    const std::string fichier = kFichier;
                    const std::string reponse = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(fichier.size())
                        + "\r\n\r\n" + fichier;
                    if (::send(client, reponse.data(), reponse.size(), MSG_NOSIGNAL) < 0)
                        break;
                    continue;
                }
                inonder(client);
                inonde = true;
                break;
            }
            m_client = -1;
            ::close(client);
            if (inonde)
                return;
        }
    }

    // Reads up to the end of one request's headers; false when the client closed first.
    static bool lireRequete(int client, std::string& recu)
    {
        for (;;) {
            const size_t fin = recu.find("\r\n\r\n");
            if (fin != std::string::npos) {
                recu.erase(0, fin + 4);
                return true;
            }
            char bloc[4096];
            const ssize_t n = ::recv(client, bloc, sizeof bloc, 0);
            if (n <= 0)
                return false;
            recu.append(bloc, static_cast<size_t>(n));
        }
    }

    void inonder(int client)
    {
        std::string bloc = "HTTP/1.1 200 OK\r\n";
        for (int i = 0; i < 64; ++i)
            bloc += "X-Remplissage: " + std::string(1000, 'x') + "\r\n";
        while (!m_arret && m_envoye < (1LL << 30)) {
            const ssize_t n = ::send(client, bloc.data(), bloc.size(), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            m_envoye += n;
        }
        m_lache = !m_arret && m_envoye < (1LL << 30);
    }

    const int m_reponsesAvant;
    int m_ecoute = -1;
    quint16 m_port = 0;
    std::thread m_fil;
    std::atomic<int> m_client{-1};
    std::atomic<int> m_connexions{0};
    std::atomic<bool> m_arret{false};
    std::atomic<bool> m_lache{false};
    std::atomic<long long> m_envoye{0};
};
