#pragma once
// The HTTP of the update check, on libcurl, as the network helper (tarvik-reseau) runs it: a
// connection test and a download, with the proxies that the system gives. Curl keeps the bounds:
// a delay for each request and one for all of them, its own limits on headers and chunks, and the
// size cap, held as the body arrives. A download counts only when its end is known and reached:
// its announced length met, or its chunks up to the last one. Each call runs in the calling
// thread and returns when its request is over.

#include <QByteArray>
#include <QDeadlineTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

struct LimitesTransfert {
    int delaiMs = 5000;            // one request, from the proxy lookup to the last byte
    int delaiTotalMs = 9000;       // every request of one Transfert together
    qint64 tailleMax = 64 * 1024;  // bytes of a download's body
};

// The length that an answer's Content-Length headers announce, given their values as received:
// each value plain decimal digits (blanks around them allowed), the same in every header and in
// every item of a list; -1 for no value, for values that differ and for any other text.
qint64 LongueurAnnoncee(const std::vector<QByteArray>& valeurs);

// Whether the environment settles which proxy to use, so that the desktop is not asked: a proxy
// variable that curl reads (http_proxy, https_proxy or HTTPS_PROXY, all_proxy or ALL_PROXY), or
// no_proxy / NO_PROXY set to "*". An upper-case HTTP_PROXY counts for nothing: a web server's
// scripts get it from a request's header, and curl leaves it aside too.
bool EnvironnementDecideDuProxy();

// The proxy that the desktop's settings give for an address ("http://host:port", ...), the empty
// text for a direct connection. Asked only when the environment does not settle it. libproxy,
// which reads those settings, would also read HTTP_PROXY: the helper takes that variable out of
// its environment before anything asks.
using ProxyDuBureau = std::function<QByteArray(const QByteArray& adresse)>;
// For tests: puts `proxy` in place of the desktop's settings (an empty function puts them back)
// and returns what was in place.
ProxyDuBureau setProxyDuBureau(ProxyDuBureau proxy);
// For tests: certificates (PEM) trusted besides the system's store, for the transfers made from
// then on; returns those in place before (none by default).
QByteArray setAutoritesEssai(QByteArray certificats);

// One easy handle of libcurl, named after the program (its agent text). Its requests share one
// deadline, counted from its making, and its connections; they all close with it.
class Transfert {
public:
    Transfert(const QByteArray& agent, const LimitesTransfert& limites);
    ~Transfert();
    Transfert(const Transfert&) = delete;
    Transfert& operator=(const Transfert&) = delete;

    // Requests the address (http or https), fresh from the server; true as soon as a server has
    // answered over HTTP (its status and headers), whatever its status. Nothing of the page is
    // read.
    bool Sonder(const QByteArray& adresse);

    // Downloads the address (http or https), following at most five redirects, never from https
    // to http. The body when the server answered with a success status and all of it came,
    // within the size cap; nothing otherwise.
    std::optional<QByteArray> Telecharger(const QByteArray& adresse);

    // Called before each redirect is followed: a new request begins, with a delay of its own.
    void surRedirection(std::function<void()> action);

private:
    struct Poignee;
    QDeadlineTimer finRequete() const;

    std::unique_ptr<Poignee> m_poignee;
    LimitesTransfert m_limites;
    QDeadlineTimer m_fin;
    std::function<void()> m_surRedirection;
};

} // namespace platform
