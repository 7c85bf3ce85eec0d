#pragma once
// The author's addresses that end the titles of the error messages. Their defaults are fixed
// when the program is built; the environment variables of the same names override them.

#include <QString>

namespace bremolin {

// BREMOLIN_AUTHOR_MAIL
QString AdresseMailAuteur();
// BREMOLIN_AUTHOR_WEB
QString AdresseWebAuteur();

} // namespace bremolin
