#pragma once
// A disk that says no, without mounting anything: a file size limit under which every write past
// it fails as on a full disk (EFBIG, the signal it would raise being ignored), and a folder in
// which no new file can be made, even by root (the immutable flag; a plain read-only folder for
// another user). Each puts back what it changed when it goes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

class LimiteTailleFichiers {
public:
    explicit LimiteTailleFichiers(rlim_t octets)
    {
        ::getrlimit(RLIMIT_FSIZE, &avant_);
        rlimit r = avant_;
        r.rlim_cur = octets < avant_.rlim_max ? octets : avant_.rlim_max;
        ancienSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteTailleFichiers()
    {
        ::setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, ancienSignal_);
    }
    LimiteTailleFichiers(const LimiteTailleFichiers&) = delete;
    LimiteTailleFichiers& operator=(const LimiteTailleFichiers&) = delete;

private:
    rlimit avant_{};
    void (*ancienSignal_)(int) = SIG_DFL;
};

class DossierSansNouveauFichier {
public:
    explicit DossierSansNouveauFichier(const QString& dossier) : chemin_(QFile::encodeName(dossier))
    {
        if (::geteuid() == 0) {
            const int fd = ::open(chemin_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int drapeaux = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0) {
                drapeaux |= FS_IMMUTABLE_FL;
                actif_ = fige_ = ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
            }
            if (fd >= 0)
                ::close(fd);
        } else {
            actif_ = ::chmod(chemin_.constData(), 0555) == 0;
        }
    }
    ~DossierSansNouveauFichier()
    {
        if (!actif_)
            return;
        if (fige_) {
            const int fd = ::open(chemin_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            int drapeaux = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0) {
                drapeaux &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux);
            }
            if (fd >= 0)
                ::close(fd);
        } else {
            ::chmod(chemin_.constData(), 0700);
        }
    }
    DossierSansNouveauFichier(const DossierSansNouveauFichier&) = delete;
    DossierSansNouveauFichier& operator=(const DossierSansNouveauFichier&) = delete;

    // False when this file system or user cannot refuse new files (the test is then skipped).
    bool actif() const { return actif_; }

private:
    QByteArray chemin_;
    bool actif_ = false;
    bool fige_ = false;
};
