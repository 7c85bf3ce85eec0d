#pragma once
// The little HTTP the update check needs: a connection test and a download into a file. Each
// request waits in a local event loop that leaves user input aside (the screens still paint),
// and gives up after a bounded time; a download larger than the cap is abandoned, so a dead or
// hostile server can neither hang the program for long nor fill the memory or the disk.

#include <QString>
#include <memory>

class QNetworkAccessManager;

namespace platform {

struct LimitesReseau {
    int delaiMs = 5000;               // whole request, from sending to the last byte
    qint64 tailleMax = 64 * 1024;     // bytes of a download's body
};

// The limits in use (tests shorten the delay).
LimitesReseau& limitesReseau();

// An open internet session, named after the program (its agent text).
class SessionInternet {
public:
    explicit SessionInternet(const QString& agent);
    ~SessionInternet();
    SessionInternet(const SessionInternet&) = delete;
    SessionInternet& operator=(const SessionInternet&) = delete;

    // Requests the address, fresh from the server; true as soon as a server answers over HTTP,
    // whatever its status. Nothing of the page is kept.
    bool Sonder(const QString& adresse);

    // Downloads the address into `fichier`. True when the server answered with a success status
    // and the whole body, within the size cap, is in the file. On failure `fichier` does not
    // exist afterwards (an older copy is removed first), so nothing stale is ever read.
    bool Telecharger(const QString& adresse, const QString& fichier);

private:
    QString m_agent;
    std::unique_ptr<QNetworkAccessManager> m_acces;
};

} // namespace platform
