#pragma once
// A folder whose name is given in the system's bytes (a name that is not valid UTF-8, which the
// program's texts cannot carry), with files written into it by their bytes too. Removed with what
// it holds when it goes: Qt's own removal cannot name such a folder.

#include <QByteArray>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class DossierOctets {
public:
    explicit DossierOctets(const QByteArray& chemin) : chemin_(chemin) { cree_ = ::mkdir(chemin.constData(), 0700) == 0; }
    ~DossierOctets()
    {
        if (DIR* d = ::opendir(chemin_.constData())) {
            while (const dirent* e = ::readdir(d)) {
                const QByteArray nom(e->d_name);
                if (nom != "." && nom != "..")
                    ::unlink((chemin_ + '/' + nom).constData());
            }
            ::closedir(d);
        }
        ::rmdir(chemin_.constData());
    }
    DossierOctets(const DossierOctets&) = delete;
    DossierOctets& operator=(const DossierOctets&) = delete;

    bool cree() const { return cree_; }
    const QByteArray& chemin() const { return chemin_; }
    QByteArray fichier(const QByteArray& nom) const { return chemin_ + '/' + nom; }
    bool existe(const QByteArray& nom) const { return ::access(fichier(nom).constData(), F_OK) == 0; }
    // Writes a new file `nom` with mode `mode`; false when it exists or cannot be written.
    bool ecrire(const QByteArray& nom, const QByteArray& contenu, mode_t mode = 0600) const
    {
        const int fd = ::open(fichier(nom).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, contenu.constData(), contenu.size()) == contenu.size();
        return ::close(fd) == 0 && ok;
    }

private:
    QByteArray chemin_;
    bool cree_ = false;
};
