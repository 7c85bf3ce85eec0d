#include "platform/system/Instance.h"

#include "platform/system/Programme.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString& dossierVerrousRemplace()
{
    static QString dossier;
    return dossier;
}

// Letters and digits of the program's name, so that the file name stays readable and safe.
QString nomLisible(const QString& cle)
{
    QString r;
    for (QChar c : cle.section(QLatin1Char('|'), 0, 0)) {
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c;
    }
    return r.isEmpty() ? QStringLiteral("programme") : r;
}

QString nomVerrou(const QString& cle)
{
    const QByteArray empreinte = QCryptographicHash::hash(cle.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("%1-%2-%3.lock")
        .arg(nomLisible(cle))
        .arg(static_cast<qulonglong>(::geteuid()))
        .arg(QString::fromLatin1(empreinte));
}

// The user's own folder that no one else may write to (the link itself is looked at when
// `suivreLien` is false).
bool estPrive(const QString& dossier, bool suivreLien)
{
    struct stat etat {};
    const QByteArray octets = QFile::encodeName(dossier);
    const int r = suivreLien ? ::stat(octets.constData(), &etat) : ::lstat(octets.constData(), &etat);
    return r == 0 && S_ISDIR(etat.st_mode) && etat.st_uid == ::geteuid() && (etat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A folder of the program's own under `parent`, made when missing, and used only when it turns
// out to be the user's and closed to others (someone else may have made it first).
QString dossierPrive(const QString& parent, const QString& nom)
{
    if (parent.isEmpty() || !QDir().mkpath(parent))
        return QString();
    const QString dossier = QDir(parent).filePath(nom);
    ::mkdir(QFile::encodeName(dossier).constData(), 0700);
    return estPrive(dossier, false) ? dossier : QString();
}

// The folder of rank `rang` (0 to 2) that may hold lock files, or the empty text when it is not
// usable. Asked one after the other, so that a private folder is made only when needed.
QString dossierVerrous(int rang)
{
    if (!dossierVerrousRemplace().isEmpty())
        return rang == 0 ? dossierVerrousRemplace() : QString();
    const QString nom = QStringLiteral("tarvik-%1").arg(static_cast<qulonglong>(::geteuid()));
    switch (rang) {
    case 0: {
        const QString execution = qEnvironmentVariable("XDG_RUNTIME_DIR");
        return QDir::isAbsolutePath(execution) && estPrive(execution, true) ? execution : QString();
    }
    case 1:
        return dossierPrive(QDir::tempPath(), nom);
    case 2:
        return dossierPrive(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation), nom);
    default:
        return QString();
    }
}
constexpr int kRangsVerrous = 3;

} // namespace

VerrouInstance::VerrouInstance(const QString& cle) : cle_(cle), nom_(nomVerrou(cle))
{
    for (int rang = 0; rang < kRangsVerrous && chemin_.isEmpty(); ++rang) {
        const QString dossier = dossierVerrous(rang);
        if (!dossier.isEmpty())
            chemin_ = QDir(dossier).filePath(nom_);
    }
}

VerrouInstance::~VerrouInstance()
{
    liberer();
}

bool VerrouInstance::prendre()
{
    if (fd_ >= 0)
        return true;
    for (int rang = 0; rang < kRangsVerrous; ++rang) {
        const QString dossier = dossierVerrous(rang);
        if (dossier.isEmpty())
            continue;
        const QString chemin = QDir(dossier).filePath(nom_);
        // Not inherited by the processes that the program starts (the browser): they must not
        // keep the lock once the program has ended. Never through a link.
        const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
            continue; // a folder in its place, a link, a folder closed to writing: the next folder
        struct stat etat {};
        if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_uid != ::geteuid()) {
            ::close(fd);
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            chemin_ = chemin;
            return true;
        }
        const int erreur = errno;
        ::close(fd);
        if (erreur == EWOULDBLOCK)
            return false;
    }
    return true;
}

void VerrouInstance::liberer()
{
    if (fd_ < 0)
        return;
    // The file stays: removing it could let a third run lock a fresh file while a second one
    // still holds the old, unlinked one.
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

QString CleInstance(const QString& nomProgram)
{
    const QFileInfo dossier(DossierProgramme());
    const QString chemin = dossier.canonicalFilePath().isEmpty() ? dossier.absoluteFilePath() : dossier.canonicalFilePath();
    return nomProgram + QLatin1Char('|') + chemin;
}

bool InstancePrecedente(const QString& nomProgram)
{
    // Held until the process ends; a later call for another program folder (tests) trades it.
    static std::unique_ptr<VerrouInstance> verrou;
    const QString cle = CleInstance(nomProgram);
    if (verrou && verrou->cle() == cle)
        return false;
    auto nouveau = std::make_unique<VerrouInstance>(cle);
    if (!nouveau->prendre())
        return true;
    verrou = std::move(nouveau);
    return false;
}

void RemplacerDossierVerrous(const QString& dossier)
{
    dossierVerrousRemplace() = dossier;
}

} // namespace platform
