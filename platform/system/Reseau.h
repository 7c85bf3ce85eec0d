#pragma once
// The little HTTP the update check needs: a connection test and a download into a file, on
// libcurl, with the proxies that the system gives. Curl keeps the bounds: a delay for each
// request and one for the session, its own limits on headers and chunks, and the size cap, held
// as the body arrives. A download counts only when its end is known and reached: its announced
// length met, or its chunks up to the last one. While a request runs (in a thread of its own),
// the calling thread waits in a local event loop that leaves user input aside: the screens still
// paint, and the student's clicks wait.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

struct LimitesReseau {
    int delaiMs = 5000;            // one request, from the connection to the last byte
    int delaiSessionMs = 9000;     // every request of one session together
    qint64 tailleMax = 64 * 1024;  // bytes of a download's body
};

// The limits in use (tests shorten the delays).
LimitesReseau& limitesReseau();

// The length that an answer's Content-Length headers announce, given their values as received:
// each value plain decimal digits (blanks around them allowed), the same in every header and in
// every item of a list; -1 for no value, for values that differ and for any other text.
qint64 LongueurAnnoncee(const std::vector<QByteArray>& valeurs);

// The network library's global state, for the whole run: made once at start-up before any
// thread starts, released when the program's main ends.
class BibliothequeReseau {
public:
    BibliothequeReseau();
    ~BibliothequeReseau();
    BibliothequeReseau(const BibliothequeReseau&) = delete;
    BibliothequeReseau& operator=(const BibliothequeReseau&) = delete;
};

// The proxy that the desktop's settings give for an address ("http://host:port", ...), the empty
// text for none. Asked only when the environment configures no proxy.
using ProxyDuBureau = std::function<QByteArray(const QByteArray& adresse)>;
// For tests: puts `proxy` in place of the desktop's settings (an empty function puts them back)
// and returns what was in place. It is called from the request's thread.
ProxyDuBureau setProxyDuBureau(ProxyDuBureau proxy);
// For tests: certificates (PEM) trusted besides the system's store, for the sessions opened
// from then on; returns those in place before (none by default).
QByteArray setAutoritesEssai(QByteArray certificats);

// An open internet session, named after the program (its agent text). Its requests share one
// deadline, counted from its opening, and its connections; they all close with it.
class SessionInternet {
public:
    explicit SessionInternet(const QString& agent);
    ~SessionInternet();
    SessionInternet(const SessionInternet&) = delete;
    SessionInternet& operator=(const SessionInternet&) = delete;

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
    struct Poignee;
    QDeadlineTimer finRequete() const;

    std::unique_ptr<Poignee> m_poignee;
    QDeadlineTimer m_fin;
};

} // namespace platform
