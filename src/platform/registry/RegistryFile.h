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
// file and the line, and is never replaced.

#include "platform/registry/RegText.h"

#include <functional>

namespace registry {

// Sets the function that gives the settings file's path at each use; set it
// before the first registry access. Without one, or when it gives an empty
// path, the registry holds nothing and takes no change.
void SetFileLocation(QString (*location)());
// The file's keys; none when the file does not exist.
Tree Load();
// Applies change to the file's current keys under the lock and writes the
// result when change returns true. False when the folder, the lock or the new
// file could not be made; the old file then stays as it was.
bool Modify(const std::function<bool(Tree&)>& change);

} // namespace registry
