#include "platform/system/EcritureFichier.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kMarqueTemporaire(".tmp-");
constexpr int kLongueurAleatoire = 6;
// A temporary file written to this recently may belong to a writer between two of its steps.
constexpr time_t kAgeAbandon = 5;

class Descripteur {
public:
    explicit Descripteur(int fd = -1) : fd_(fd) {}
    ~Descripteur() { fermer(); }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int get() const { return fd_; }
    bool valide() const { return fd_ >= 0; }
    void reprendre(int fd)
    {
        fermer();
        fd_ = fd;
    }
    // Closing is where some file systems report a failed write: its result counts.
    bool fermer()
    {
        if (fd_ < 0)
            return true;
        const bool ok = ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

// Every byte written from `depart`, or false; a short write is carried on, never taken as done.
bool toutEcrire(int fd, const QByteArray& octets, off_t depart)
{
    const char* p = octets.constData();
    qsizetype reste = octets.size();
    off_t position = depart;
    while (reste > 0) {
        const ssize_t n = ::pwrite(fd, p, static_cast<size_t>(reste), position);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        reste -= n;
        position += n;
    }
    return true;
}

bool toutLire(int fd, QByteArray& octets, qint64 taille)
{
    octets.resize(taille);
    qint64 lu = 0;
    while (lu < taille) {
        const ssize_t n = ::pread(fd, octets.data() + lu, static_cast<size_t>(taille - lu), lu);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        lu += n;
    }
    return true;
}

bool synchroniser(int fd)
{
    int r;
    do
        r = ::fdatasync(fd);
    while (r != 0 && errno == EINTR);
    return r == 0;
}

QByteArray nomAleatoire(const QByteArray& base)
{
    static const char kSignes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray nom = base + kMarqueTemporaire;
    for (int i = 0; i < kLongueurAleatoire; ++i)
        nom += kSignes[QRandomGenerator::global()->bounded(int(sizeof kSignes - 1))];
    return nom;
}

// A named temporary file of ours whose writer is gone: it holds no lock any more (a writer keeps
// one on its file until the file has taken its place) and nothing has been written to it for a
// few seconds.
void retirerTemporairesAbandonnes(const QByteArray& dossier, const QByteArray& nom)
{
    DIR* d = ::opendir(dossier.constData());
    if (!d)
        return;
    const QByteArray prefixe = nom + kMarqueTemporaire;
    const time_t maintenant = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const QByteArray entree(e->d_name);
        if (!entree.startsWith(prefixe) || entree.size() != prefixe.size() + kLongueurAleatoire)
            continue;
        const QByteArray chemin = dossier + '/' + entree;
        Descripteur fd(::open(chemin.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat etat {};
        if (!fd.valide() || ::fstat(fd.get(), &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_uid != ::geteuid())
            continue;
        if (etat.st_mtime > maintenant - kAgeAbandon)
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(chemin.constData());
    }
    ::closedir(d);
}

// The content written into an open, empty temporary file, with the rights of the file it replaces.
bool remplir(int fd, const QByteArray& octets, const struct stat* ancien)
{
    if (ancien && ::fchmod(fd, ancien->st_mode & 07777) != 0)
        return false;
    return toutEcrire(fd, octets, 0) && synchroniser(fd);
}

// One write at the start of the file, which a kill leaves done whole or not at all. This rests on
// the behaviour of Linux, not on a guarantee of POSIX, which lets a write cut short by a signal
// have put down part of its bytes. Linux copies a write into a regular file through its page
// cache a page at a time and looks for a fatal signal only between pages, so a write that fits in
// the first page is done whole or not at all. That holds on local file systems (a network or
// user-space one may write otherwise) and while the copy itself cannot stop: the bytes come from
// memory just written, so it meets no fault. Anything short of the whole (a size limit, a full
// disk) counts as failed.
bool ecrireEnUneFois(int fd, const QByteArray& octets)
{
    ssize_t n;
    do
        n = ::pwrite(fd, octets.constData(), static_cast<size_t>(octets.size()), 0);
    while (n < 0 && errno == EINTR);
    return n == octets.size();
}

// The folder refuses new files: the file is overwritten where it lies, in one write that Linux
// does not let a kill cut (above), so that it holds its old bytes or its new ones whatever
// instant a kill strikes. Hence the bounds: old and new content within one page (settings are a
// few hundred bytes), and never a cut, which would be a second step: a shorter content is
// followed by `remplissage` up to the old size. The same bytes already at the end of the new
// content (what earlier rewrites added) are counted in that size, so the file never grows from
// them alone. Without `remplissage` a shorter content is refused. A write that fails all the same
// puts the old bytes back.
bool ecrireEnPlace(const QByteArray& cible, QByteArray octets, std::optional<char> remplissage)
{
    const long page = ::sysconf(_SC_PAGESIZE);
    Descripteur fd(::open(cible.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    struct stat etat {};
    if (!fd.valide() || ::fstat(fd.get(), &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_size > page)
        return false;
    QByteArray ancien;
    if (!toutLire(fd.get(), ancien, etat.st_size))
        return false;
    if (remplissage) {
        const char r = *remplissage;
        while (octets.size() >= 2 && octets.back() == r && octets.at(octets.size() - 2) == r)
            octets.chop(1);
    }
    if (octets.size() < ancien.size()) {
        if (!remplissage)
            return false;
        octets.append(ancien.size() - octets.size(), *remplissage);
    }
    if (octets.size() > page)
        return false;
    // A size limit would cut the write short: refused before anything changes.
    rlimit limite {};
    if (::getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(octets.size()) > limite.rlim_cur)
        return false;

    if (ecrireEnUneFois(fd.get(), octets) && synchroniser(fd.get()))
        return fd.fermer();
    if (remplissage)
        ancien.append(octets.size() - ancien.size(), *remplissage);
    toutEcrire(fd.get(), ancien, 0);
    (void)!::ftruncate(fd.get(), etat.st_size);
    synchroniser(fd.get());
    return false;
}

void synchroniserDossier(const QByteArray& dossier)
{
    Descripteur d(::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.valide())
        synchroniser(d.get());
}

// Gives a name to an unnamed temporary file: the destination itself when it does not exist yet,
// otherwise a temporary name renamed over it at once.
bool lierAnonyme(int fd, const QByteArray& dossier, const QByteArray& nom, const QByteArray& cible, bool existe)
{
    const QByteArray source = "/proc/self/fd/" + QByteArray::number(fd);
    if (!existe) {
        if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    for (int essai = 0; essai < 5; ++essai) {
        const QByteArray temporaire = dossier + '/' + nomAleatoire(nom);
        if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, temporaire.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        if (::rename(temporaire.constData(), cible.constData()) == 0)
            return true;
        ::unlink(temporaire.constData());
        return false;
    }
    return false;
}

// A temporary file with a name, locked for as long as it is ours, renamed over the destination.
enum class Resultat { Ecrit, Echec, DossierFerme };

// The folder itself refuses new files (its rights, an immutable folder, a read-only file system):
// the one failure that the rewrite in place is for. Any other (a full disk, too many open files,
// too long a name) fails the write.
bool refusDuDossier(int erreur)
{
    return erreur == EACCES || erreur == EPERM || erreur == EROFS;
}

Resultat ecrireParNomTemporaire(const QByteArray& dossier, const QByteArray& nom, const QByteArray& cible,
                                const QByteArray& octets, const struct stat* ancien)
{
    for (int essai = 0; essai < 5; ++essai) {
        const QByteArray temporaire = dossier + '/' + nomAleatoire(nom);
        Descripteur fd(::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!fd.valide()) {
            if (errno == EEXIST)
                continue;
            return refusDuDossier(errno) ? Resultat::DossierFerme : Resultat::Echec;
        }
        ::flock(fd.get(), LOCK_EX);
        const bool ok = remplir(fd.get(), octets, ancien) && ::rename(temporaire.constData(), cible.constData()) == 0;
        if (!ok)
            ::unlink(temporaire.constData());
        return fd.fermer() && ok ? Resultat::Ecrit : Resultat::Echec;
    }
    return Resultat::Echec;
}

// The file that a write of `chemin` makes or replaces, its folder and its name.
struct Destination {
    QByteArray cible;
    QByteArray dossier;
    QByteArray nom;
};

bool destination(const QString& chemin, LienDestination lien, Destination& d)
{
    if (chemin.isEmpty())
        return false;
    QString vise = chemin;
    if (lien == LienDestination::Suivre) {
        QFileInfo info(vise);
        for (int profondeur = 0; profondeur < 40 && info.isSymLink(); ++profondeur)
            info.setFile(info.symLinkTarget());
        vise = info.filePath();
    }
    d.cible = QFile::encodeName(QFileInfo(vise).absoluteFilePath());
    const qsizetype barre = d.cible.lastIndexOf('/');
    d.dossier = barre == 0 ? QByteArray("/") : d.cible.left(barre);
    d.nom = d.cible.mid(barre + 1);
    return !d.nom.isEmpty();
}

} // namespace

void RetirerTemporairesAbandonnes(const QString& chemin)
{
    Destination d;
    if (destination(chemin, LienDestination::Suivre, d))
        retirerTemporairesAbandonnes(d.dossier, d.nom);
}

bool EcrireFichierEntier(const QString& chemin, const QByteArray& octets, LienDestination lien,
                         std::optional<char> remplissage)
{
    Destination d;
    if (!destination(chemin, lien, d))
        return false;
    const QByteArray& cible = d.cible;
    const QByteArray& dossier = d.dossier;
    const QByteArray& nom = d.nom;

    struct stat etat {};
    const bool existe = ::lstat(cible.constData(), &etat) == 0;
    if (existe && S_ISDIR(etat.st_mode))
        return false;
    // The rights to keep are those of a regular file; a link being replaced passes on none.
    const struct stat* ancien = existe && S_ISREG(etat.st_mode) ? &etat : nullptr;

    retirerTemporairesAbandonnes(dossier, nom);

    Descripteur anonyme(::open(dossier.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (anonyme.valide()) {
        // Locked as a named temporary file is: between its linking and its renaming it has a name.
        ::flock(anonyme.get(), LOCK_EX);
        if (!remplir(anonyme.get(), octets, ancien))
            return false;
        if (lierAnonyme(anonyme.get(), dossier, nom, cible, existe)) {
            synchroniserDossier(dossier);
            return anonyme.fermer();
        }
        // No way to name it here (no /proc): the named road below, with the bytes still at hand.
        anonyme.fermer();
    }

    switch (ecrireParNomTemporaire(dossier, nom, cible, octets, ancien)) {
    case Resultat::Ecrit:
        synchroniserDossier(dossier);
        return true;
    case Resultat::Echec:
        return false;
    case Resultat::DossierFerme:
        break;
    }
    return ancien && ecrireEnPlace(cible, octets, remplissage);
}

} // namespace platform
