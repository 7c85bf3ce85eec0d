/*
 * Finds the program's folder and executable name once, from the bytes of /proc/self/exe, falling
 * back to Qt's application paths when that link cannot be read. Tests can set a folder and a name
 * of their own in two globals. DossierProgramme and NomExecutable look at those globals first,
 * while DossierExecutable always gives the real folder. DossierDepuisExecutable turns the folder's
 * bytes into text, or into a kept handle path when the text cannot name them.
 * GarderPoigneesDossier marks every open handle on that folder close-on-exec.
 */
#include "platform/system/Programme.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Empty means no test has set a folder; RemplacerDossierProgramme with the empty text puts the
// real one back.
QString gDossierImpose;
QString gNomImpose;

// The running file as the system names it; empty where the system does not say.
QByteArray executableOctets()
{
    QByteArray chemin(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", chemin.data(), static_cast<size_t>(chemin.size()));
    // readlink does not add a terminating zero, and a result that fills the whole buffer may have
    // been cut, so both failure and a full buffer give the empty array.
    if (n <= 0 || n >= chemin.size())
        return QByteArray();
    chemin.truncate(n);
    return chemin;
}

// The folder part of an absolute path, in the same bytes; empty for a path that is not absolute.
QByteArray dossierOctets(const QByteArray& executable)
{
    const qsizetype barre = executable.lastIndexOf('/');
    // A relative path, or one with no slash, has no folder that can be trusted to name a place.
    if (!executable.startsWith('/') || barre < 0)
        return QByteArray();
    // "/opt/x/prog" gives "/opt/x"; "/prog" has its slash at index 0 and gives "/" rather than the
    // empty array.
    return barre == 0 ? QByteArray("/") : executable.left(barre);
}

struct Emplacement {
    QString dossier;
    QString nom;
};

const Emplacement& emplacementReel()
{
    // Computed on the first call only and kept for the run, so a later test override never changes
    // it; the fallback branch depends on QCoreApplication's own idea of the paths.
    static const Emplacement e = [] {
        const QByteArray exe = executableOctets();
        if (exe.isEmpty()) {
            return Emplacement{QCoreApplication::applicationDirPath(),
                               QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()};
        }
        return Emplacement{DossierDepuisExecutable(exe), NomDepuisExecutable(exe)};
    }();
    return e;
}
} // namespace

QString DossierDepuisExecutable(const QByteArray& executable)
{
    const QByteArray dossier = dossierOctets(executable);
    if (dossier.isEmpty())
        return QString();
    const QString texte = QFile::decodeName(dossier);
    // Decoding and encoding back to the same bytes proves the text names this folder; bytes that
    // are not valid UTF-8 fail this and go through a handle instead.
    if (QFile::encodeName(texte) == dossier)
        return texte;
    // Opened once for each folder and kept for the whole run: its handle is the folder's name.
    static std::map<QByteArray, int> poignees;
    auto trouve = poignees.find(dossier);
    if (trouve == poignees.end()) {
        // O_PATH needs no read permission on the folder. On failure nothing is stored, so a later
        // call tries again.
        const int fd = ::open(dossier.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return QString();
        trouve = poignees.emplace(dossier, fd).first;
    }
    // A handle numbered 7 gives "/proc/self/fd/7", which the system resolves to the folder itself.
    return QStringLiteral("/proc/self/fd/%1").arg(trouve->second);
}

void GarderPoigneesDossier(const QByteArray& executable)
{
    const QByteArray dossier = dossierOctets(executable);
    struct stat cible {};
    // stat follows the name to the folder so that handles can be matched against its device and
    // inode.
    if (dossier.isEmpty() || ::stat(dossier.constData(), &cible) != 0)
        return;
    // Each handle is told by the folder it opens, whatever name it was opened by.
    DIR* poignees = ::opendir("/proc/self/fd");
    if (!poignees)
        return;
    while (const dirent* e = ::readdir(poignees)) {
        char* fin = nullptr;
        const long fd = std::strtol(e->d_name, &fin, 10);
        // Skips ".", "..", any other name that is not wholly a number, and the handle that opendir
        // itself holds.
        if (fin == e->d_name || *fin != '\0' || fd == ::dirfd(poignees))
            continue;
        struct stat s {};
        if (::fstat(static_cast<int>(fd), &s) != 0 || !S_ISDIR(s.st_mode) || s.st_dev != cible.st_dev ||
            s.st_ino != cible.st_ino)
            continue;
        // Keeps the handle's other flags and only adds FD_CLOEXEC; a handle whose flags cannot be
        // read is left alone.
        const int drapeaux = ::fcntl(static_cast<int>(fd), F_GETFD);
        if (drapeaux >= 0)
            ::fcntl(static_cast<int>(fd), F_SETFD, drapeaux | FD_CLOEXEC);
    }
    ::closedir(poignees);
}

void GarderPoigneesDossier()
{
    GarderPoigneesDossier(executableOctets());
}

QString NomDepuisExecutable(const QByteArray& executable)
{
    // With no slash, lastIndexOf gives -1 and the whole text is the file name. completeBaseName
    // drops only the last extension: "prog.bin.exe" gives "prog.bin".
    return QFileInfo(QFile::decodeName(executable.mid(executable.lastIndexOf('/') + 1))).completeBaseName();
}

QString DossierProgramme()
{
    if (!gDossierImpose.isEmpty())
        return gDossierImpose;
    return emplacementReel().dossier;
}

QString DossierExecutable()
{
    return emplacementReel().dossier;
}

QString NomExecutable()
{
    if (!gNomImpose.isEmpty())
        return gNomImpose;
    return emplacementReel().nom;
}

QString CheminDansDossier(const QString& dossier, const QString& nomFichier)
{
    // An unknown folder gives the empty path, never a path relative to the current folder.
    if (dossier.isEmpty())
        return QString();
    if (dossier.endsWith(QLatin1Char('/')))
        return dossier + nomFichier;
    return dossier + QLatin1Char('/') + nomFichier;
}

QString CheminDansDossierProgramme(const QString& nomFichier)
{
    return CheminDansDossier(DossierProgramme(), nomFichier);
}

void RemplacerDossierProgramme(const QString& dossier)
{
    gDossierImpose = dossier;
}

void RemplacerNomExecutable(const QString& nom)
{
    gNomImpose = nom;
}

} // namespace platform
