// tarvik-reseau: the update check's network work, in a process of its own beside the program.
// The program starts it for each request and ends it at the request's deadline, so that nothing
// in here (a proxy script that loops, a proxy host that never answers, a crash in a library of the
// desktop) can freeze or crash the screens, and no connection of the check is ever the program's.
//
//   tarvik-reseau sonder      ADRESSE AGENT DELAI_MS TOTAL_MS
//   tarvik-reseau telecharger ADRESSE AGENT DELAI_MS TOTAL_MS TAILLE_MAX
//
// DELAI_MS bounds each request (a redirect followed is a new request), TOTAL_MS all of them,
// TAILLE_MAX the body. The answer, on standard output, is a line "suite" before each redirect that
// is followed, then:
//   sonder:      "oui" when a server answered, "non" otherwise;
//   telecharger: "corps N" and the N bytes of the body, or "non".
// Every line ends with LF. The exit status is 0 after an answer, 2 for arguments it cannot read.
#include "platform/network/Transfert.h"

#include <curl/curl.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Where the answer goes: standard output as the program gave it. Standard output itself then
// leads to standard error, so that whatever a library prints cannot pass for the answer, and no
// program started from here can write into it.
int gReponse = -1;

bool ecrire(const char* octets, size_t taille)
{
    while (taille > 0) {
        const ssize_t n = ::write(gReponse, octets, taille);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        octets += n;
        taille -= static_cast<size_t>(n);
    }
    return true;
}

bool ecrire(std::string_view texte)
{
    return ecrire(texte.data(), texte.size());
}

// A whole number from 1 to `max`, written in plain digits; 0 for anything else.
long long nombre(const char* texte, long long max)
{
    long long n = 0;
    const char* fin = texte + std::strlen(texte);
    const auto [arret, erreur] = std::from_chars(texte, fin, n);
    return erreur == std::errc() && arret == fin && *texte != '\0' && n >= 1 && n <= max ? n : 0;
}

int usage()
{
    std::fputs("usage: tarvik-reseau sonder ADRESSE AGENT DELAI_MS TOTAL_MS\n"
               "       tarvik-reseau telecharger ADRESSE AGENT DELAI_MS TOTAL_MS TAILLE_MAX\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view but = argc > 1 ? argv[1] : "";
    const bool sonder = but == "sonder" && argc == 6;
    const bool telecharger = but == "telecharger" && argc == 7;
    if (!sonder && !telecharger)
        return usage();
    platform::LimitesTransfert limites;
    limites.delaiMs = static_cast<int>(nombre(argv[4], 3600 * 1000));
    limites.delaiTotalMs = static_cast<int>(nombre(argv[5], 3600 * 1000));
    limites.tailleMax = telecharger ? nombre(argv[6], 1024 * 1024 * 1024) : 0;
    if (limites.delaiMs == 0 || limites.delaiTotalMs == 0 || (telecharger && limites.tailleMax == 0))
        return usage();

    gReponse = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (gReponse < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0)
        return 1;
    // A program that has gone away gets no answer: the write fails and the helper ends.
    std::signal(SIGPIPE, SIG_IGN);
    // Kept out of libproxy's sight: it would take it for the proxy, where curl leaves it aside.
    ::unsetenv("HTTP_PROXY");

    curl_global_init(CURL_GLOBAL_DEFAULT);
    bool ecrit = false;
    {
        platform::Transfert transfert(argv[3], limites);
        transfert.surRedirection([] { ecrire("suite\n"); });
        if (sonder) {
            ecrit = ecrire(transfert.Sonder(argv[2]) ? "oui\n" : "non\n");
        } else if (const std::optional<QByteArray> corps = transfert.Telecharger(argv[2])) {
            ecrit = ecrire("corps " + std::to_string(corps->size()) + "\n")
                && ecrire(corps->constData(), static_cast<size_t>(corps->size()));
        } else {
            ecrit = ecrire("non\n");
        }
    }
    curl_global_cleanup();
    return ecrit ? 0 : 1;
}
