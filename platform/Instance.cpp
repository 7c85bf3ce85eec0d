#include "platform/Instance.h"

#include "platform/Programme.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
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

QString cheminVerrou(const QString& cle)
{
    const QByteArray empreinte = QCryptographicHash::hash(cle.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The user's id is part of the name: the fallback folder may be shared by every user.
    const QString nom = QStringLiteral("%1-%2-%3.lock")
                            .arg(nomLisible(cle))
                            .arg(static_cast<qulonglong>(::getuid()))
                            .arg(QString::fromLatin1(empreinte));
    return QDir(DossierVerrous()).filePath(nom);
}

} // namespace

VerrouInstance::VerrouInstance(const QString& cle) : chemin_(cheminVerrou(cle)) {}

VerrouInstance::~VerrouInstance()
{
    liberer();
}

bool VerrouInstance::prendre()
{
    if (fd_ >= 0)
        return true;
    QDir().mkpath(QFileInfo(chemin_).absolutePath());
    // Not inherited by the processes that the program starts (the browser): they must not keep
    // the lock once the program has ended. Never through a link planted in the folder.
    const int fd = ::open(QFile::encodeName(chemin_).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int erreur = errno;
        ::close(fd);
        return erreur != EWOULDBLOCK;
    }
    fd_ = fd;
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
    auto nouveau = std::make_unique<VerrouInstance>(cle);
    if (verrou && verrou->chemin() == nouveau->chemin())
        return false;
    if (!nouveau->prendre())
        return true;
    verrou = std::move(nouveau);
    return false;
}

QString DossierVerrous()
{
    if (!dossierVerrousRemplace().isEmpty())
        return dossierVerrousRemplace();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

void RemplacerDossierVerrous(const QString& dossier)
{
    dossierVerrousRemplace() = dossier;
}

} // namespace platform
