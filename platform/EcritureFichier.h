#pragma once
// Writing a whole file so that it holds either all of the new bytes or exactly what it held
// before (nothing at all when it did not exist): a full disk, a size limit or a killed program
// never leaves a file cut short or emptied.
//
// The new content goes to a temporary file in the same folder, is flushed and synced, and only
// then takes the file's place. Where the file system allows it the temporary file has no name
// until that moment, so a killed write leaves nothing behind; elsewhere it has a name of the form
// "<file>.tmp-XXXXXX", and such leftovers of a killed run are removed at the next write. When the
// folder refuses any new file but the file itself can be written, it is rewritten in place, with
// its space reserved first and its old bytes put back on a failure.

#include <QByteArray>
#include <QString>

namespace platform {

enum class LienDestination {
    Suivre,    // a symbolic link at the destination: its target is written (settings a user linked)
    Remplacer, // the link itself is replaced by the new file; nothing is written through it
};

// Writes `octets` as the whole content of `chemin`. True only when every byte reached the disk
// and the file holds them; on false the file is as it was. An existing file keeps its rights.
bool EcrireFichierEntier(const QString& chemin, const QByteArray& octets,
                         LienDestination lien = LienDestination::Suivre);

} // namespace platform
