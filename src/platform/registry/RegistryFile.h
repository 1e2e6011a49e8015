#pragma once
// The settings file behind the registry: the .reg text of RegText.h, at the
// path that the function set with SetFileLocation gives.
//
// The file is read whole and replaced whole. A change re-reads it under an
// advisory lock (flock on a file beside it, named as the file with ".lock"
// added), applies itself, writes a temporary file in the same folder,
// flushes it and renames it over the old one: a crash leaves the old file or
// the new one, and two processes changing it at once both keep their
// changes. A file that cannot be parsed raises ERegistryException naming the
// file and the line, and is never replaced; SetAsideDamagedFile keeps it
// aside. A file that is not a regular file, or is larger than 4 MiB, is
// refused unread with an ERegistryException naming it; no change ever
// writes a larger one. The file and its folder, when a change creates them,
// are readable by their owner alone; an existing file keeps its
// permissions. A file that is there but cannot be read (its folder blocked by a
// plain file, or unreadable) reads as no keys and takes no change, and so
// does a file that the user made read-only.

#include "platform/registry/RegText.h"

#include <functional>
#include <optional>

namespace registry {

// Sets the function that gives the settings file's path at each use; set it
// before the first registry access. Without one, or when it gives an empty
// path, the registry holds nothing and takes no change.
void SetFileLocation(QString (*location)());
// The file's keys; none when the file does not exist.
Tree Load();
// Applies change to the file's current keys under the lock and writes the
// result when change returns true. False when the folder, the lock or the new
// file could not be made, or the file cannot be read or is read-only; the old
// file then stays as it was.
bool Modify(const std::function<bool(Tree&)>& change);

// A settings file that could not be parsed, and where it was kept.
struct DamagedFile {
    QString Error;        // the parser's message, which names the file and the line
    QString KeptAs;       // the kept file's path; empty when it could not be kept
    QString Failure;      // why it could not be kept
    bool Refused = false; // not a regular file, or too large: left as it is
};
// When the settings file cannot be parsed, gives it a new name in its folder,
// the file's name followed by ".damaged-", the date and the time
// (yyyyMMdd-HHmmss) and, when that name is taken, "-" and a number: no other
// file is ever replaced and the damaged bytes stay as they are. The store is
// then empty. A file that is refused unread is left as it is, with Refused
// set. Nothing when the file is sound, missing or cannot be read.
std::optional<DamagedFile> SetAsideDamagedFile();

} // namespace registry
