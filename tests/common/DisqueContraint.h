#pragma once
// A disk that says no, without mounting anything: a file size limit under which every write past
// it fails as on a full disk (EFBIG, the signal it would raise being ignored), a folder in which
// no new file can be made, even by root (the immutable flag; a plain read-only folder for another
// user), and a thread in which the making of any file fails with the error of one's choice. Each
// puts back what it changed when it goes.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <functional>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <vector>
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

// Runs `f` in a thread of its own in which every creation of a file (an open with O_CREAT or
// O_TMPFILE, creat) fails with `erreur`, as a full disk (ENOSPC) or a spent quota (EDQUOT) makes
// it fail, while every other call goes through. The filter (seccomp) belongs to that thread alone
// and ends with it. False when this system cannot filter a thread's calls (`f` has not run).
inline bool SansCreationDeFichier(int erreur, const std::function<void()>& f)
{
#if defined(__x86_64__)
    constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
    constexpr unsigned kArchitecture = 0; // no filter for an unknown system
    if (kArchitecture == 0)
        return false;
#endif
    // O_TMPFILE carries O_DIRECTORY, which a plain open of a folder has too: its own bit only.
    constexpr unsigned kFichierAnonyme = O_TMPFILE & ~O_DIRECTORY;
    const unsigned refus = SECCOMP_RET_ERRNO | (static_cast<unsigned>(erreur) & SECCOMP_RET_DATA);
    const auto charger = [](std::size_t position) {
        return sock_filter BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<unsigned>(position));
    };
    const auto si = [](unsigned valeur, unsigned char alors, unsigned char sinon) {
        return sock_filter BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, valeur, alors, sinon);
    };
    const auto rendre = [](unsigned action) { return sock_filter BPF_STMT(BPF_RET | BPF_K, action); };
    std::vector<sock_filter> programme = {
        charger(offsetof(seccomp_data, arch)), si(kArchitecture, 1, 0), rendre(SECCOMP_RET_ALLOW),
        charger(offsetof(seccomp_data, nr)),
    };
    // Each kind of open loads its flags (the second argument of open, the third of openat), then
    // goes to the test of the flags at the end.
    std::vector<std::size_t> versLesDrapeaux;
#ifdef __NR_open
    programme.push_back(si(__NR_open, 0, 2));
    programme.push_back(charger(offsetof(seccomp_data, args[1])));
    versLesDrapeaux.push_back(programme.size());
    programme.push_back(sock_filter BPF_STMT(BPF_JMP | BPF_JA, 0));
#endif
#ifdef __NR_creat
    programme.push_back(si(__NR_creat, 0, 1));
    programme.push_back(rendre(refus));
#endif
    programme.push_back(si(__NR_openat, 1, 0));
    programme.push_back(rendre(SECCOMP_RET_ALLOW));
    programme.push_back(charger(offsetof(seccomp_data, args[2])));
    for (const std::size_t saut : versLesDrapeaux)
        programme[saut].k = static_cast<unsigned>(programme.size() - saut - 1);
    programme.push_back(sock_filter BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_CREAT, 1, 0));
    programme.push_back(sock_filter BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kFichierAnonyme, 0, 1));
    programme.push_back(rendre(refus));
    programme.push_back(rendre(SECCOMP_RET_ALLOW));

    bool filtre = false;
    std::thread fil([&] {
        sock_fprog p{static_cast<unsigned short>(programme.size()), programme.data()};
        filtre = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
              && ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &p) == 0;
        if (filtre)
            f();
    });
    fil.join();
    return filtre;
}
