/*
 * Sends addresses and files to the desktop through one swappable opener: ouvreur() returns what
 * setOuvreur put in place, or else a desktop opener made on first use. A web address must pass
 * EstAdresseWeb before it is handed on, and a local path must name an existing file.
 */
#include "platform/system/Ouvreur.h"

#include <QDesktopServices>
#include <QFileInfo>

#include <utility>

namespace platform {

namespace {
Ouvreur* gOuvreur = nullptr;
} // namespace

Ouvreur& ouvreur()
{
    static OuvreurBureau bureau;
    return gOuvreur ? *gOuvreur : bureau;
}

Ouvreur* setOuvreur(Ouvreur* o)
{
    return std::exchange(gOuvreur, o);
}

QUrl adresseWeb(const QString& adresse)
{
    // With StrictMode, a malformed address is reported invalid rather than corrected, so
    // EstAdresseWeb refuses it.
    return QUrl(adresse.trimmed(), QUrl::StrictMode);
}

bool EstAdresseWeb(const QString& adresse)
{
    const QUrl url = adresseWeb(adresse);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString schema = url.scheme().toLower();
    return schema == QLatin1String("http") || schema == QLatin1String("https");
}

bool OuvrirAdresseWeb(const QString& adresse)
{
    if (!EstAdresseWeb(adresse))
        return false;
    return ouvreur().OuvrirUrl(adresseWeb(adresse));
}

bool OuvrirFichierLocal(const QString& chemin)
{
    const QFileInfo info(chemin);
    if (!info.isFile())
        return false;
    return ouvreur().OuvrirUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool OuvreurBureau::OuvrirUrl(const QUrl& adresse)
{
    return QDesktopServices::openUrl(adresse);
}

} // namespace platform
