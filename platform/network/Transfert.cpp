#include "platform/network/Transfert.h"

#include <QList>

#include <curl/curl.h>
#include <proxy.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include <sys/socket.h>

namespace platform {

namespace {

constexpr int kRedirectionsMax = 5;

ProxyDuBureau gProxyDuBureau;
QByteArray gAutoritesEssai;

// The desktop's proxy for an address, as libproxy reads the desktop's settings: the first one it
// names, the empty text for a direct connection. Its factory is made once and kept until the
// process ends, never freed: freeing it unloads the PAC runner's library, whose per-thread clean-up
// would then jump into code that is no longer there when a thread that used it ends.
QByteArray proxySelonLeBureau(const QByteArray& adresse)
{
    static pxProxyFactory* const fabrique = px_proxy_factory_new();
    if (!fabrique)
        return {};
    char** proxies = px_proxy_factory_get_proxies(fabrique, adresse.constData());
    QByteArray premier = proxies && proxies[0] ? QByteArray(proxies[0]) : QByteArray();
    px_proxy_factory_free_proxies(proxies);
    return premier.startsWith("direct://") ? QByteArray() : premier;
}

// The proxy for one request: nothing when curl reads it from the environment, the empty text for
// a direct connection, or the desktop's.
std::optional<QByteArray> proxyPour(const QByteArray& url)
{
    if (EnvironnementDecideDuProxy())
        return std::nullopt;
    return gProxyDuBureau ? gProxyDuBureau(url) : proxySelonLeBureau(url);
}

enum class But { Sonde, Corps };

// What one request saw, filled in by curl's callbacks.
struct Reponse {
    CURL* curl = nullptr;
    But but = But::Corps;
    qint64 tailleMax = 0;
    long statut = 0;        // the final status; 0 while none came
    bool delimite = false;  // the body's end will be known: its length was announced, or chunks
    qint64 longueur = -1;   // the announced length; -1 in chunks
    QByteArray corps;
    QByteArray emplacement; // where a redirect leads, as its Location header says
    bool complet = false;   // a success status, and the whole body within the cap
};

bool estRedirection(long statut)
{
    return statut == 301 || statut == 302 || statut == 303 || statut == 307 || statut == 308;
}

// The values of every header of that name in the answer so far, in their order.
std::vector<QByteArray> valeursEntete(CURL* curl, const char* nom)
{
    std::vector<QByteArray> valeurs;
    curl_header* entete = nullptr;
    for (size_t i = 0; curl_easy_header(curl, nom, i, CURLH_HEADER, -1, &entete) == CURLHE_OK; ++i) {
        valeurs.emplace_back(entete->value);
        if (i + 1 >= entete->amount)
            break;
    }
    return valeurs;
}

// Called with each header line, those of interim answers (100 Continue) included; an empty line
// ends a block. At the end of the final answer's headers all is known: the probe wants no more,
// a redirect tells where it leads, and a body is read only when its end will be known and it
// fits within the cap. Returning anything but the line's size stops the transfer.
size_t recevoirEntete(char* ligne, size_t taille, size_t nombre, void* donnees)
{
    auto& r = *static_cast<Reponse*>(donnees);
    const size_t octets = taille * nombre;
    if (!QByteArray::fromRawData(ligne, static_cast<qsizetype>(octets)).trimmed().isEmpty())
        return octets;
    long statut = 0;
    curl_easy_getinfo(r.curl, CURLINFO_RESPONSE_CODE, &statut);
    if (statut < 200)
        return octets;
    r.statut = statut;
    if (r.but == But::Sonde)
        return 0;
    if (estRedirection(statut)) {
        const std::vector<QByteArray> emplacements = valeursEntete(r.curl, "Location");
        r.emplacement = emplacements.empty() ? QByteArray() : emplacements.front().trimmed();
        return 0;
    }
    if (statut > 299)
        return 0;
    const std::vector<QByteArray> codages = valeursEntete(r.curl, "Transfer-Encoding");
    const std::vector<QByteArray> longueurs = valeursEntete(r.curl, "Content-Length");
    if (codages.empty()) {
        r.longueur = LongueurAnnoncee(longueurs);
        r.delimite = r.longueur >= 0 && r.longueur <= r.tailleMax;
    } else {
        // Chunks alone: no other coding, and no length beside them to disagree with them.
        r.delimite = codages.size() == 1 && longueurs.empty()
            && codages.front().trimmed().compare("chunked", Qt::CaseInsensitive) == 0;
    }
    return r.delimite ? octets : 0;
}

// Called with the body as it arrives: kept while within the cap, stopped as soon as it would
// pass it.
size_t recevoirCorps(char* octets, size_t taille, size_t nombre, void* donnees)
{
    auto& r = *static_cast<Reponse*>(donnees);
    const size_t n = taille * nombre;
    if (!r.delimite || r.corps.size() + static_cast<qint64>(n) > r.tailleMax)
        return 0;
    r.corps.append(octets, static_cast<qsizetype>(n));
    return n;
}

// The request's connections are closed on exec: no program that the process starts afterwards
// (a lookup of the desktop's proxy may start one) holds them.
curl_socket_t ouvrirSocket(void*, curlsocktype, curl_sockaddr* adresse)
{
    return ::socket(adresse->family, adresse->socktype | SOCK_CLOEXEC, adresse->protocol);
}

// One request on the handle, until `fin`; the desktop's proxy, if it is asked, is looked up
// first, and that counts within the request's time too.
Reponse executer(CURL* curl, const QByteArray& url, But but, qint64 tailleMax, const QDeadlineTimer& fin)
{
    Reponse r;
    r.curl = curl;
    r.but = but;
    r.tailleMax = tailleMax;
    if (!curl || fin.hasExpired())
        return r;
    const std::optional<QByteArray> proxy = proxyPour(url);
    const qint64 reste = fin.remainingTime();
    if (reste <= 0)
        return r;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // An empty proxy is a direct connection; none set, curl reads the environment.
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy ? proxy->constData() : nullptr);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(reste));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(reste));
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
    const CURLcode resultat = curl_easy_perform(curl);
    // Only a success status gets a body framed.
    r.complet = resultat == CURLE_OK && r.delimite && (r.longueur < 0 || r.corps.size() == r.longueur);
    return r;
}

// An address read as curl reads it, with its scheme in lower case; both empty unless it is an
// absolute http or https address with a host. With `depuis`, `adresse` is read relative to it, as
// curl follows a redirect (an encoded character stays as written, a blank or a byte beyond ASCII
// is encoded).
struct Cible {
    QByteArray adresse;
    QByteArray schema;
};

Cible lire(const QByteArray& adresse, const QByteArray& depuis = {})
{
    CURLU* u = curl_url();
    char* texte = nullptr;
    char* schema = nullptr;
    char* hote = nullptr;
    Cible cible;
    if (u && !adresse.isEmpty() && (depuis.isEmpty() || curl_url_set(u, CURLUPART_URL, depuis.constData(), 0) == CURLUE_OK)
        && curl_url_set(u, CURLUPART_URL, adresse.constData(), depuis.isEmpty() ? 0 : CURLU_URLENCODE | CURLU_ALLOW_SPACE)
            == CURLUE_OK
        && curl_url_get(u, CURLUPART_URL, &texte, 0) == CURLUE_OK
        && curl_url_get(u, CURLUPART_SCHEME, &schema, 0) == CURLUE_OK
        && curl_url_get(u, CURLUPART_HOST, &hote, 0) == CURLUE_OK && *hote) {
        const QByteArray s = QByteArray(schema).toLower();
        if (s == "http" || s == "https")
            cible = {texte, s};
    }
    curl_free(texte);
    curl_free(schema);
    curl_free(hote);
    curl_url_cleanup(u);
    return cible;
}

} // namespace

qint64 LongueurAnnoncee(const std::vector<QByteArray>& valeurs)
{
    qint64 annoncee = -1;
    for (const QByteArray& valeur : valeurs) {
        for (const QByteArray& element : valeur.split(',')) {
            const QByteArray chiffres = element.trimmed();
            const char* const fin = chiffres.constData() + chiffres.size();
            std::uint64_t n = 0; // unsigned: no sign is read
            const auto [arret, erreur] = std::from_chars(chiffres.constData(), fin, n);
            if (erreur != std::errc() || arret != fin || n > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())
                || (annoncee >= 0 && static_cast<qint64>(n) != annoncee))
                return -1;
            annoncee = static_cast<qint64>(n);
        }
    }
    return annoncee;
}

bool EnvironnementDecideDuProxy()
{
    for (const char* nom : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* valeur = std::getenv(nom);
        if (valeur && *valeur)
            return true;
    }
    for (const char* nom : {"no_proxy", "NO_PROXY"}) {
        const char* valeur = std::getenv(nom);
        if (valeur && QByteArray(valeur).trimmed() == "*")
            return true;
    }
    return false;
}

ProxyDuBureau setProxyDuBureau(ProxyDuBureau proxy)
{
    return std::exchange(gProxyDuBureau, std::move(proxy));
}

QByteArray setAutoritesEssai(QByteArray certificats)
{
    return std::exchange(gAutoritesEssai, std::move(certificats));
}

struct Transfert::Poignee {
    CURL* curl = curl_easy_init();
    curl_slist* entetes = nullptr;

    ~Poignee()
    {
        curl_easy_cleanup(curl); // closes the connections
        curl_slist_free_all(entetes);
    }
};

Transfert::Transfert(const QByteArray& agent, const LimitesTransfert& limites)
    : m_poignee(std::make_unique<Poignee>()), m_limites(limites), m_fin(limites.delaiTotalMs)
{
    CURL* curl = m_poignee->curl;
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, ouvrirSocket);
    // HTTP/1.1: a body's end is told by its length or its chunks.
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    // A proxy's answer to a tunnel request is not the server's answer.
    curl_easy_setopt(curl, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    // Fresh from the server, nothing stored on the way; the body as sent, so that its length is
    // the one announced and the cap holds for what is kept. No cookie is kept either.
    for (const char* entete : {"Accept-Encoding: identity", "Cache-Control: no-cache", "Pragma: no-cache"})
        m_poignee->entetes = curl_slist_append(m_poignee->entetes, entete);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, m_poignee->entetes);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, recevoirEntete);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, recevoirCorps);
    if (!gAutoritesEssai.isEmpty()) {
        curl_blob autorites{gAutoritesEssai.data(), static_cast<size_t>(gAutoritesEssai.size()), CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &autorites);
    }
}

Transfert::~Transfert() = default;

void Transfert::surRedirection(std::function<void()> action)
{
    m_surRedirection = std::move(action);
}

QDeadlineTimer Transfert::finRequete() const
{
    return QDeadlineTimer(std::min<qint64>(m_limites.delaiMs, m_fin.remainingTime()));
}

bool Transfert::Sonder(const QByteArray& adresse)
{
    const Cible depart = lire(adresse);
    if (depart.adresse.isEmpty())
        return false;
    return executer(m_poignee->curl, depart.adresse, But::Sonde, 0, finRequete()).statut != 0;
}

std::optional<QByteArray> Transfert::Telecharger(const QByteArray& adresse)
{
    Cible cible = lire(adresse);
    if (cible.adresse.isEmpty())
        return std::nullopt;
    for (int redirections = 0;; ++redirections) {
        Reponse r = executer(m_poignee->curl, cible.adresse, But::Corps, m_limites.tailleMax, finRequete());
        if (estRedirection(r.statut)) {
            // Followed while it stays on the web, and never from https down to http.
            const Cible suivante = lire(r.emplacement, cible.adresse);
            if (suivante.adresse.isEmpty() || (cible.schema == "https" && suivante.schema != "https")
                || redirections == kRedirectionsMax)
                return std::nullopt;
            cible = suivante;
            if (m_surRedirection)
                m_surRedirection();
            continue;
        }
        if (!r.complet)
            return std::nullopt;
        return std::move(r.corps);
    }
}

} // namespace platform
