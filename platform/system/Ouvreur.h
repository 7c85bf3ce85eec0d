#pragma once
// Opening things with the user's desktop: a web address in the browser, a local file with its
// viewer. Behind an interface so that tests see what would have been opened without opening it.

#include <QString>
#include <QUrl>
#include <vector>

namespace platform {

class Ouvreur {
public:
    virtual ~Ouvreur() = default;
    // Returns false when the desktop could not open it.
    virtual bool OuvrirUrl(const QUrl& adresse) = 0;
};

// The opener in use: the desktop's unless a test has put another in place.
Ouvreur& ouvreur();
// Puts o in place (nullptr puts the desktop's back) and returns what was in place. The caller
// keeps ownership.
Ouvreur* setOuvreur(Ouvreur* o);

// True for an absolute http or https address with a host: the only kind handed to the browser,
// since the address may come from a downloaded file.
bool EstAdresseWeb(const QString& adresse);
// The address as a URL, read as EstAdresseWeb reads it.
QUrl adresseWeb(const QString& adresse);
// Opens a web address in the browser; an address that is not http or https is refused (false).
bool OuvrirAdresseWeb(const QString& adresse);
// Opens a local file with the desktop's viewer; false when it is missing or cannot be opened.
bool OuvrirFichierLocal(const QString& chemin);

// The real opener, through QDesktopServices.
class OuvreurBureau : public Ouvreur {
public:
    bool OuvrirUrl(const QUrl& adresse) override;
};

} // namespace platform
