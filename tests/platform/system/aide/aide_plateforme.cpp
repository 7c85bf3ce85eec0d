// A program the platform tests start: one piece of the platform in a process of its own, as the
// real program runs it, saying on its output what happened.
//   aide_plateforme reglage             writes a key of Tarvik.ini in its own folder, prints the path
//   aide_plateforme tenir DOSSIER CLE   takes the instance lock (DOSSIER empty: the usual folders),
//                                       prints "pris" or "refuse", keeps it until its input closes
//                                       (60 s at most)
//   aide_plateforme lancer DOSSIER CLE  takes the lock, starts "sleep 30" by a bare fork and exec,
//                                       prints its process id, ends without releasing anything
//   aide_plateforme reecrire FICHIER A B  for each line on its input, starts a copy of itself by
//                                       fork that prints its process id, then writes the key
//                                       Infos of section tarvik in FICHIER, A and B in turn, for
//                                       ever, printing "ecrit" after each write (or "echec" and
//                                       ending); once that copy is gone, prints "fin". Copies cost
//                                       far less than new programs to a test that kills many.
#include "platform/system/Instance.h"
#include "platform/system/Profil.h"
#include "platform/system/Programme.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

[[noreturn]] void reecrirePourToujours(const QString& fichier, const QString (&valeurs)[2])
{
    std::printf("%d\n", static_cast<int>(::getpid()));
    std::fflush(stdout);
    for (unsigned long i = 0;; ++i) {
        const bool ok = platform::EcrireChaineProfil(QStringLiteral("tarvik"), QStringLiteral("Infos"),
                                                     valeurs[i % 2], fichier);
        std::printf(ok ? "ecrit\n" : "echec\n");
        std::fflush(stdout);
        if (!ok)
            ::_exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "reglage") == 0) {
        const QString chemin = platform::CheminDansDossierProgramme(QStringLiteral("Tarvik.ini"));
        std::printf("%s\n", QFile::encodeName(chemin).constData());
        return platform::EcrireChaineProfil(QStringLiteral("tarvik"), QStringLiteral("MAJ"), QStringLiteral("auto"), chemin)
            ? 0
            : 1;
    }
    if (std::strcmp(mode, "reecrire") == 0 && argc == 5) {
        const QString fichier = QFile::decodeName(argv[2]);
        const QString valeurs[2] = {QString::fromUtf8(argv[3]), QString::fromUtf8(argv[4])};
        char ligne[16];
        while (std::fgets(ligne, sizeof ligne, stdin)) {
            const pid_t copie = ::fork();
            if (copie < 0)
                return 1;
            if (copie == 0)
                reecrirePourToujours(fichier, valeurs);
            int etat = 0;
            ::waitpid(copie, &etat, 0);
            std::printf("fin\n");
            std::fflush(stdout);
        }
        return 0;
    }
    if (argc < 4)
        return 2;
    platform::RemplacerDossierVerrous(QFile::decodeName(argv[2]));
    platform::VerrouInstance verrou(QString::fromUtf8(argv[3]));
    const bool pris = verrou.prendre();
    if (std::strcmp(mode, "tenir") == 0) {
        std::printf(pris ? "pris\n" : "refuse\n");
        std::fflush(stdout);
        pollfd entree{STDIN_FILENO, POLLIN, 0};
        ::poll(&entree, 1, 60000);
        return 0;
    }
    if (std::strcmp(mode, "lancer") == 0) {
        const pid_t lance = ::fork();
        if (lance == 0) {
            ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::printf("%d\n", static_cast<int>(lance));
        std::fflush(stdout);
        ::_exit(0);
    }
    return 2;
}
