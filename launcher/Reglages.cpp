/*
 * Reads the author's addresses from the environment and falls back on the defaults compiled in.
 */
#include "launcher/Reglages.h"

#include <QtGlobal>

// The defaults come from the build (launcher/CMakeLists.txt).
#if !defined(BREMOLIN_AUTHOR_MAIL_DEFAUT) || !defined(BREMOLIN_AUTHOR_WEB_DEFAUT)
#error "BREMOLIN_AUTHOR_MAIL_DEFAUT and BREMOLIN_AUTHOR_WEB_DEFAUT must be defined by the build"
#endif

namespace bremolin {

namespace {
QString Reglage(const char* variable, const char* defaut)
{
    const QString valeur = qEnvironmentVariable(variable);
    // An empty variable counts as unset, so setting it to nothing gives the default.
    return valeur.isEmpty() ? QString::fromUtf8(defaut) : valeur;
}
} // namespace

QString AdresseMailAuteur()
{
    return Reglage("BREMOLIN_AUTHOR_MAIL", BREMOLIN_AUTHOR_MAIL_DEFAUT);
}

QString AdresseWebAuteur()
{
    return Reglage("BREMOLIN_AUTHOR_WEB", BREMOLIN_AUTHOR_WEB_DEFAUT);
}

} // namespace bremolin
