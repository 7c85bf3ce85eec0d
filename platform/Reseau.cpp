#include "platform/Reseau.h"

#include "platform/Ouvreur.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

namespace platform {

namespace {

QNetworkRequest requete(const QUrl& url, const QString& agent)
{
    QNetworkRequest r(url);
    r.setHeader(QNetworkRequest::UserAgentHeader, agent);
    r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    r.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    r.setMaximumRedirectsAllowed(5);
    // The body as sent: the size cap then holds for what is kept, not for a compressed form.
    r.setRawHeader("Accept-Encoding", "identity");
    return r;
}

// Waits for the reply to finish, or aborts it once the delay has run out.
void attendre(QNetworkReply* reponse)
{
    if (reponse->isFinished())
        return;
    QEventLoop boucle;
    QTimer minuteur;
    minuteur.setSingleShot(true);
    QObject::connect(&minuteur, &QTimer::timeout, reponse, &QNetworkReply::abort);
    QObject::connect(reponse, &QNetworkReply::finished, &boucle, &QEventLoop::quit);
    minuteur.start(limitesReseau().delaiMs);
    if (!reponse->isFinished())
        boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

bool aUnStatutHttp(QNetworkReply* reponse)
{
    return reponse->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

} // namespace

LimitesReseau& limitesReseau()
{
    static LimitesReseau limites;
    return limites;
}

SessionInternet::SessionInternet(const QString& agent)
    : m_agent(agent), m_acces(std::make_unique<QNetworkAccessManager>())
{
}

SessionInternet::~SessionInternet() = default;

bool SessionInternet::Sonder(const QString& adresse)
{
    if (!EstAdresseWeb(adresse))
        return false;
    std::unique_ptr<QNetworkReply> reponse(m_acces->get(requete(adresseWeb(adresse), m_agent)));
    bool repondu = false;
    // The first bytes of the answer are enough: the page itself is of no use.
    QObject::connect(reponse.get(), &QNetworkReply::readyRead, reponse.get(), [&repondu, r = reponse.get()] {
        if (aUnStatutHttp(r)) {
            repondu = true;
            r->abort();
        }
    });
    attendre(reponse.get());
    return repondu || aUnStatutHttp(reponse.get());
}

bool SessionInternet::Telecharger(const QString& adresse, const QString& fichier)
{
    if (QFile::exists(fichier) && !QFile::remove(fichier))
        return false;
    if (!EstAdresseWeb(adresse))
        return false;
    const qint64 tailleMax = limitesReseau().tailleMax;
    std::unique_ptr<QNetworkReply> reponse(m_acces->get(requete(adresseWeb(adresse), m_agent)));
    QByteArray corps;
    bool tropGros = false;
    QNetworkReply* r = reponse.get();
    QObject::connect(r, &QNetworkReply::metaDataChanged, r, [&, r] {
        const QVariant longueur = r->header(QNetworkRequest::ContentLengthHeader);
        if (longueur.isValid() && longueur.toLongLong() > tailleMax) {
            tropGros = true;
            r->abort();
        }
    });
    QObject::connect(r, &QNetworkReply::readyRead, r, [&, r] {
        corps += r->read(tailleMax + 1 - corps.size());
        if (corps.size() > tailleMax || r->bytesAvailable() > 0) {
            tropGros = true;
            r->abort();
        }
    });
    attendre(r);
    if (tropGros || r->error() != QNetworkReply::NoError)
        return false;
    corps += r->readAll();
    if (corps.size() > tailleMax)
        return false;
    const int statut = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (statut < 200 || statut > 299)
        return false;

    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(corps) != corps.size())
        return false;
    return sortie.commit();
}

} // namespace platform
