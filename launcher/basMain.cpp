#include "launcher/basMain.h"

#include "launcher/FLanceur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace bremolin {

QString gNomProgram;
QString gappli;
QString gVersion;

namespace {
// The running file's path as the system gives it; empty where it does not.
QByteArray ExecutableEnOctets()
{
    char tampon[4096];
    const ssize_t n = ::readlink("/proc/self/exe", tampon, sizeof tampon);
    return n > 0 && n < static_cast<ssize_t>(sizeof tampon) ? QByteArray(tampon, n) : QByteArray();
}
} // namespace

QString DossierDepuisOctets(const QByteArray& executable)
{
    const qsizetype fin = executable.lastIndexOf('/');
    if (fin < 0 || !executable.startsWith('/'))
        return QString();
    const QByteArray octets = fin == 0 ? QByteArray("/") : executable.left(fin);
    const QString nom = QFile::decodeName(octets);
    if (QFile::encodeName(nom) == octets)
        return nom;
    // Kept open for the rest of the run, the handle stands for the folder's name. The started
    // program inherits it: an interpreter reopens its script by the name it was started with.
    const int poignee = ::open(octets.constData(), O_PATH | O_DIRECTORY);
    return poignee < 0 ? QString() : QStringLiteral("/proc/self/fd/") + QString::number(poignee);
}

QString DossierLanceur()
{
    static const QString dossier = [] {
        const QByteArray exe = ExecutableEnOctets();
        return exe.isEmpty() ? QCoreApplication::applicationDirPath() : DossierDepuisOctets(exe);
    }();
    return dossier;
}

void InitialiserIdentite()
{
    const QByteArray exe = ExecutableEnOctets();
    const QString fichier = exe.isEmpty() ? QCoreApplication::applicationFilePath()
                                          : QFile::decodeName(exe.mid(exe.lastIndexOf('/') + 1));
    gNomProgram = QFileInfo(fichier).completeBaseName();
    gappli = gNomProgram;
    gVersion = QStringLiteral("Ver 1.00 (32bits)");
}

QString CheminProgrammePrincipal()
{
    const QString dossier = DossierLanceur();
    if (dossier.isEmpty())
        return QString();
    return QDir(dossier).absoluteFilePath(gappli + QStringLiteral(".vo"));
}

int Main()
{
    InitialiserIdentite();
    FLanceur lanceur;
    // A failure while the splash was created has already been reported and ended it.
    if (lanceur.termine())
        return lanceur.result();
    return lanceur.exec();
}

} // namespace bremolin
