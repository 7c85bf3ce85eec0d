#pragma once
// The little HTTP the update check needs: a connection test and a download into a file. The
// network work itself (libcurl, the desktop's proxy settings) runs in the network helper,
// tarvik-reseau, found beside the running program: this side starts it for each request, reads
// its answer, and ends it, with whatever it started, at the request's deadline. While a request
// runs, the calling thread waits in a local event loop that leaves user input aside: the screens
// still paint, and the student's clicks and close requests wait until the request is over, when
// they are handled at once.

#include <QDeadlineTimer>
#include <QString>

namespace platform {

struct LimitesReseau {
    int delaiMs = 5000;            // one request, from the helper's start to the last byte
    int delaiSessionMs = 9000;     // every request of one session together
    qint64 tailleMax = 64 * 1024;  // bytes of a download's body
};

// The limits in use (tests shorten the delays).
LimitesReseau& limitesReseau();

// The network helper's path: tarvik-reseau beside the running program, unless a test has put
// another in place (setAideReseau). A missing helper makes every request fail at once.
QString CheminAideReseau();
// For tests: puts `chemin` in place of the helper (the empty text puts it back) and returns what
// was in place.
QString setAideReseau(QString chemin);

// An open internet session, named after the program (its agent text). Its requests share one
// deadline, counted from its opening.
class SessionInternet {
public:
    explicit SessionInternet(const QString& agent);

    // Requests the address, fresh from the server; true as soon as a server has answered over
    // HTTP (its status and headers), whatever its status. Nothing of the page is read.
    bool Sonder(const QString& adresse);

    // Downloads the address into `fichier`, following at most five redirects, never from https
    // to http. True when the server answered with a success status and the whole body, within
    // the size cap, is in the file. On failure `fichier` does not exist afterwards (an older
    // copy, or a link in its place, is removed first), so nothing stale is ever read; the
    // download never writes through a link.
    bool Telecharger(const QString& adresse, const QString& fichier);

private:
    QString m_agent;
    QDeadlineTimer m_fin;
};

} // namespace platform
