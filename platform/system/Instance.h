#pragma once
// The previous-instance test: a per-user lock held for the whole run of the program. The lock is
// a kernel lock on an open file (flock), so the system drops it the moment the process ends, in
// whatever way it ends: a crashed or killed run never blocks the next start, and a lock file left
// on disk by such a run means nothing on its own.
//
// The lock file lives only where no other user can write: the user's runtime folder when it is
// the user's own and closed to others, otherwise a private folder that the program makes (mode
// 0700, checked to be the user's) in the temporary folder, otherwise one in the user's cache
// folder. Every run tries them in that order and keeps the first where a lock file can be
// opened, so two runs of one user meet on the same file; another user can neither hold it nor
// plant anything in its place.

#include <QString>

namespace platform {

class VerrouInstance {
public:
    // `cle` names the program: two locks with the same key, for the same user, exclude each other.
    explicit VerrouInstance(const QString& cle);
    ~VerrouInstance();
    VerrouInstance(const VerrouInstance&) = delete;
    VerrouInstance& operator=(const VerrouInstance&) = delete;

    // Takes the lock. False when another holder has it; true when taken (or already held here).
    // When no lock file can be opened in any of the folders nobody can be told apart: the run
    // goes on as the first one, and true is returned.
    bool prendre();
    void liberer();
    bool estPris() const { return fd_ >= 0; }
    const QString& cle() const { return cle_; }
    // The lock file: where it is held, or before that where it would be tried first.
    const QString& chemin() const { return chemin_; }

private:
    QString cle_;
    QString nom_;
    QString chemin_;
    int fd_ = -1;
};

// The key of this program for this user: its name and its folder, so that a copy installed in
// another folder (with its own settings file) is another program.
QString CleInstance(const QString& nomProgram);

// True when another instance of the program `nomProgram` already runs for this user. Otherwise
// this run takes the lock and keeps it until the process ends.
bool InstancePrecedente(const QString& nomProgram);

// For tests: one folder of lock files in place of the usual ones (an empty text puts them back).
void RemplacerDossierVerrous(const QString& dossier);

} // namespace platform
