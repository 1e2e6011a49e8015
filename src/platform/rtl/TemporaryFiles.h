#pragma once
// The program's temporary files: a file being written beside the file it
// is to become, named as that file followed by ".part-" and six letters or
// digits, held under an exclusive flock while its writer lives; and the
// start-up cleaning that removes those a writer that died left behind.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// True when candidate is stem followed by ".part-" and six ASCII letters or
// digits, case included.
bool IsTemporaryName(QByteArrayView candidate, QByteArrayView stem);

// A new name for a temporary file of target: target, ".part-" and six
// random ASCII letters or digits.
QByteArray TemporaryName(const QByteArray& target);

// Creates a new temporary file of target (mode 0600) and holds it; its
// descriptor with name set, or -1 with errno set.
int CreateTemporaryFile(const QByteArray& target, QByteArray& name);

// Takes an exclusive flock on fd, which has just been given name, marking it
// as being written while fd (or a duplicate of it) stays open. False when
// the file is no longer at name (the start-up cleaning removed it first);
// the writer then makes another.
bool HoldWhileWriting(int fd, const QByteArray& name);

// Removes from folder the temporary files of the file called name that no
// process holds: name's temporary files, the files the engine keeps beside
// one of them (one of companions added to its name), and the temporary
// files of those. A companion goes only with its file: it stays while that
// file is there and held. Names are compared byte for byte; any other file,
// a file with more than one link (the program's temporaries have one), a
// symbolic link or a folder stays.
void RemoveStaleTemporaryFiles(const UnicodeString& folder, const UnicodeString& name,
                               const QStringList& companions);
