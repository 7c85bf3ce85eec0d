#pragma once
// Writing a whole file so that it holds either all of the new bytes or exactly what it held
// before (nothing at all when it did not exist): a full disk, a size limit or a killed program
// never leaves a file cut short, emptied or mixed.
//
// The new content goes to a temporary file in the same folder, is flushed and synced, and only
// then takes the file's place. Where the file system allows it the temporary file has no name
// until that moment, so a killed write leaves nothing behind; elsewhere it has a name of the form
// "<file>.tmp-XXXXXX". Such leftovers of a killed run are removed at the next write, and by
// RetirerTemporairesAbandonnes, which a run that reads the file first calls.
//
// When the folder refuses any new file (no right to, an immutable folder, a read-only file
// system; any other failure to make the temporary file fails the write) but the file itself can
// be written, it is rewritten in place, in one write at its start. That a kill cannot cut this
// write rests on how Linux writes a regular file, not on POSIX, and holds on local file systems.
// It needs the old and the new content to fit in one memory page (4 KiB at least), and a shorter
// content to be followed by a byte that the file's readers skip (`remplissage`, a line end for a
// file read line by line) rather than the file being cut. That byte, repeated at the end of the
// new content, counts in the old size: successive rewrites do not make the file grow from it.
// Otherwise the write is refused and the file stays as it was.

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

enum class LienDestination {
    Suivre,    // a symbolic link at the destination: its target is written (settings a user linked)
    Remplacer, // the link itself is replaced by the new file; nothing is written through it
};

// Writes `octets` as the whole content of `chemin`. True only when every byte reached the disk
// and the file holds them (followed, after a rewrite in place, by `remplissage` bytes); on false
// the file is as it was. An existing file keeps its rights.
bool EcrireFichierEntier(const QString& chemin, const QByteArray& octets,
                         LienDestination lien = LienDestination::Suivre,
                         std::optional<char> remplissage = std::nullopt);

// Removes the temporary files that killed writes of `chemin` left beside it: named as above,
// the user's own, not locked by their writer, and unchanged for a few seconds (a writer of
// another run may be between two of its steps).
void RetirerTemporairesAbandonnes(const QString& chemin);

} // namespace platform
