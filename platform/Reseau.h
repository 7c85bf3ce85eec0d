#pragma once
// The little HTTP the update check needs: a connection test and a download into a file. The
// client is our own, on one socket in the program's thread: it keeps in memory no more than the
// caps below whatever a server sends (endless headers or interim answers, a chunked flood, a
// body without length), and each request waits in a local event loop that leaves user input
// aside (the screens still paint) for a bounded time. Nothing it made outlives the request, so
// giving up costs no wait: a dead or hostile server can neither hang the program for long nor
// fill the memory or the disk.

#include <QDeadlineTimer>
#include <QString>

namespace platform {

struct LimitesReseau {
    int delaiMs = 5000;            // one request, from the connection to the last byte
    int delaiSessionMs = 9000;     // every request of one session together
    qint64 tailleMax = 64 * 1024;  // bytes of a download's body
};

// The limits in use (tests shorten the delays).
LimitesReseau& limitesReseau();

// An open internet session, named after the program (its agent text). Its requests share one
// deadline, counted from its opening.
class SessionInternet {
public:
    explicit SessionInternet(const QString& agent);
    SessionInternet(const SessionInternet&) = delete;
    SessionInternet& operator=(const SessionInternet&) = delete;

    // Requests the address, fresh from the server; true as soon as a server has answered over
    // HTTP (its status and headers), whatever its status. Nothing of the page is kept.
    bool Sonder(const QString& adresse);

    // Downloads the address into `fichier`. True when the server answered with a success status
    // and the whole body, within the size cap, is in the file. On failure `fichier` does not
    // exist afterwards (an older copy, or a link in its place, is removed first), so nothing
    // stale is ever read; the download never writes through a link.
    bool Telecharger(const QString& adresse, const QString& fichier);

private:
    int delaiRequete() const;

    QString m_agent;
    QDeadlineTimer m_fin;
};

} // namespace platform
