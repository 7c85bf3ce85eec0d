#pragma once
// The little HTTP the update check needs: a connection test and a download into a file, on Qt's
// network stack with the system's proxy settings. Each request waits in a local event loop that
// leaves user input aside (the screens still paint) for a bounded time, reads through a bounded
// buffer and is given up as soon as its body would pass the cap, so a dead or hostile server can
// neither hang the program for long nor fill the memory or the disk. A download counts only when
// the server announced its length and all of it arrived.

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

// A Content-Length value: its decimal digits, blanks around them allowed; -1 for anything else,
// and for a number of more than 18 digits, which no body within a cap can have.
qint64 LongueurAnnoncee(const QByteArray& valeur);
// The length of an answer's body as its headers tell it, -1 when they do not tell it for sure: a
// body counts only when its length was announced, once or repeated the same (repeated headers
// reach us joined by commas). A transfer coding, chunked included, is never taken: Qt 6.4 ends a
// chunked body as a whole one when the connection closes before its last chunk.
qint64 LongueurDuCorps(const QByteArray& codage, bool longueurPresente, const QByteArray& longueur);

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

    // Downloads the address into `fichier`, following at most five redirects, never from https
    // to http. True when the server answered with a success status and the whole body, within
    // the size cap, is in the file. On failure `fichier` does not exist afterwards (an older
    // copy, or a link in its place, is removed first), so nothing stale is ever read; the
    // download never writes through a link.
    bool Telecharger(const QString& adresse, const QString& fichier);

private:
    int delaiRequete() const;

    QString m_agent;
    QDeadlineTimer m_fin;
};

} // namespace platform
