#pragma once
// Profile strings: one key of an INI file read or written, with the rules the settings code
// relies on. Section and key names compare without regard to case (blanks around them do not
// count); a missing file, section or key reads as the default, its trailing blanks removed; a
// value loses the blanks around it, then one pair of double quotes around the whole of it; a
// read gives at most the buffer size less one characters. A write creates the file and the
// section when missing, replaces the key's value in place and keeps every other byte of the file,
// new lines ending as the file's first line does (with CR LF where a lone CR would run into the
// LF of a blank line after it); the file is written whole or not at all (EcrireFichierEntier),
// so a full disk or a kill never leaves it cut short or mixed.
//
// Files are read as UTF-8, a line that is not valid UTF-8 as Latin-1 (files written on older
// systems); a byte-order mark, CR LF, LF or CR alone as line ends and a missing final line end
// are accepted. A read goes through the file a block at a time and keeps of a line its first
// 64 KiB only, so that its memory does not grow with the file; it stops at the key. A write
// holds the whole file. The first read of a file in a run removes the temporary files that
// killed writes of it left beside it.

#include <QString>

namespace platform {

constexpr int TailleTamponProfil = 255;

// The value of `cle` in `section` of `fichier`, or `defaut` when any of them is missing; cut to
// tailleTampon - 1 characters.
QString LireChaineProfil(const QString& section, const QString& cle, const QString& defaut,
                         int tailleTampon, const QString& fichier);

// Writes `cle` = `valeur` in `section` of `fichier`. Returns false, leaving the file as it was,
// when the file cannot be written (read-only file, missing folder, full disk, a read-only folder
// without the file to rewrite in place, or with one too large to rewrite in place) or when a name
// or the value would break the file's lines (a line break, "=" or a leading "[" or ";" in the
// key, "]" in the section). Rewritten in place, the file may end with more blank lines.
bool EcrireChaineProfil(const QString& section, const QString& cle, const QString& valeur,
                        const QString& fichier);

} // namespace platform
