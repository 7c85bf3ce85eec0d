#include "platform/system/Reseau.h"

#include "platform/system/EcritureFichier.h"
#include "platform/system/Ouvreur.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>
#include <proxy.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>
#include <utility>

namespace platform {

namespace {

constexpr int kRedirectionsMax = 5;

ProxyDuBureau gProxyDuBureau;
QByteArray gAutoritesEssai;

// The desktop's proxy for an address, as libproxy reads the desktop's settings: the first one
// it names, the empty text for a direct connection.
QByteArray proxySelonLeBureau(const QByteArray& adresse)
{
    pxProxyFactory* fabrique = px_proxy_factory_new();
    if (!fabrique)
        return {};
    char** proxies = px_proxy_factory_get_proxies(fabrique, adresse.constData());
    QByteArray premier = proxies && proxies[0] ? QByteArray(proxies[0]) : QByteArray();
    px_proxy_factory_free_proxies(proxies);
    px_proxy_factory_free(fabrique);
    return premier.startsWith("direct://") ? QByteArray() : premier;
}

// Whether the environment configures proxies; curl then reads it as it always does: http_proxy,
// https_proxy or HTTPS_PROXY, all_proxy, no_proxy, and never HTTP_PROXY, which a web server's
// scripts get from a request's header. The desktop is asked only when it names none at all,
// since libproxy would read HTTP_PROXY too.
bool environnementNommeUnProxy()
{
    for (const char* nom : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* valeur = std::getenv(nom);
        if (valeur && *valeur)
            return true;
    }
    return false;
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

// One request on the session's handle, until `fin`. Curl runs it in a thread of its own, which
// first asks the desktop for a proxy if need be (that may take a while too), while this thread
// turns a local event loop that leaves user input aside. The thread has ended when this returns.
Reponse executer(CURL* curl, const QByteArray& url, But but, qint64 tailleMax, const QDeadlineTimer& fin)
{
    Reponse r;
    r.curl = curl;
    r.but = but;
    r.tailleMax = tailleMax;
    if (!curl || fin.hasExpired())
        return r;
    CURLcode resultat = CURLE_OPERATION_TIMEDOUT;
    QEventLoop boucle;
    std::thread fil([&] {
        const bool parLeBureau = !environnementNommeUnProxy();
        QByteArray proxy;
        if (parLeBureau)
            proxy = gProxyDuBureau ? gProxyDuBureau(url) : proxySelonLeBureau(url);
        const qint64 reste = fin.remainingTime();
        if (reste > 0) {
            curl_easy_setopt(curl, CURLOPT_URL, url.constData());
            // An empty proxy is a direct connection; none set, curl reads the environment.
            curl_easy_setopt(curl, CURLOPT_PROXY, parLeBureau ? proxy.constData() : nullptr);
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(reste));
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(reste));
            curl_easy_setopt(curl, CURLOPT_HEADERDATA, &r);
            curl_easy_setopt(curl, CURLOPT_WRITEDATA, &r);
            resultat = curl_easy_perform(curl);
        }
        QMetaObject::invokeMethod(&boucle, &QEventLoop::quit, Qt::QueuedConnection);
    });
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    fil.join();
    // Only a success status gets a body framed.
    r.complet = resultat == CURLE_OK && r.delimite && (r.longueur < 0 || r.corps.size() == r.longueur);
    return r;
}

// Where a redirect leads: `emplacement` read relative to `depuis` as curl follows a redirect (an
// encoded character stays as written, a blank or a byte beyond ASCII is encoded), and its scheme
// in lower case. Both empty when `emplacement` is empty or no address.
struct Cible {
    QByteArray adresse;
    QByteArray schema;
};

Cible resoudre(const QByteArray& depuis, const QByteArray& emplacement)
{
    CURLU* u = curl_url();
    char* adresse = nullptr;
    char* schema = nullptr;
    Cible cible;
    if (u && !emplacement.isEmpty() && curl_url_set(u, CURLUPART_URL, depuis.constData(), 0) == CURLUE_OK
        && curl_url_set(u, CURLUPART_URL, emplacement.constData(), CURLU_URLENCODE | CURLU_ALLOW_SPACE) == CURLUE_OK
        && curl_url_get(u, CURLUPART_URL, &adresse, 0) == CURLUE_OK
        && curl_url_get(u, CURLUPART_SCHEME, &schema, 0) == CURLUE_OK)
        cible = {adresse, QByteArray(schema).toLower()};
    curl_free(adresse);
    curl_free(schema);
    curl_url_cleanup(u);
    return cible;
}

} // namespace

LimitesReseau& limitesReseau()
{
    static LimitesReseau limites;
    return limites;
}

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

BibliothequeReseau::BibliothequeReseau()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

BibliothequeReseau::~BibliothequeReseau()
{
    curl_global_cleanup();
}

ProxyDuBureau setProxyDuBureau(ProxyDuBureau proxy)
{
    return std::exchange(gProxyDuBureau, std::move(proxy));
}

QByteArray setAutoritesEssai(QByteArray certificats)
{
    return std::exchange(gAutoritesEssai, std::move(certificats));
}

struct SessionInternet::Poignee {
    CURL* curl = curl_easy_init();
    curl_slist* entetes = nullptr;

    ~Poignee()
    {
        curl_easy_cleanup(curl); // closes the session's connections
        curl_slist_free_all(entetes);
    }
};

SessionInternet::SessionInternet(const QString& agent)
    : m_poignee(std::make_unique<Poignee>()), m_fin(limitesReseau().delaiSessionMs)
{
    CURL* curl = m_poignee->curl;
    if (!curl)
        return;
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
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

SessionInternet::~SessionInternet() = default;

QDeadlineTimer SessionInternet::finRequete() const
{
    return QDeadlineTimer(std::min<qint64>(limitesReseau().delaiMs, m_fin.remainingTime()));
}

bool SessionInternet::Sonder(const QString& adresse)
{
    if (!EstAdresseWeb(adresse))
        return false;
    return executer(m_poignee->curl, adresseWeb(adresse).toEncoded(), But::Sonde, 0, finRequete()).statut != 0;
}

bool SessionInternet::Telecharger(const QString& adresse, const QString& fichier)
{
    const QFileInfo existant(fichier);
    if ((existant.exists() || existant.isSymLink()) && !QFile::remove(fichier))
        return false;
    if (!EstAdresseWeb(adresse))
        return false;
    const QUrl depart = adresseWeb(adresse);
    QByteArray url = depart.toEncoded();
    bool securise = depart.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    for (int redirections = 0; redirections <= kRedirectionsMax; ++redirections) {
        const Reponse r = executer(m_poignee->curl, url, But::Corps, limitesReseau().tailleMax, finRequete());
        if (estRedirection(r.statut)) {
            // Followed while it stays on the web, and never from https down to http.
            const Cible suivante = resoudre(url, r.emplacement);
            if ((suivante.schema != "http" && suivante.schema != "https") || (securise && suivante.schema != "https"))
                return false;
            url = suivante.adresse;
            securise = suivante.schema == "https";
            continue;
        }
        if (!r.complet)
            return false;
        return EcrireFichierEntier(fichier, r.corps, LienDestination::Remplacer);
    }
    return false;
}

} // namespace platform
