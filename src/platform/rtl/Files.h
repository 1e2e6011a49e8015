#pragma once
// Testing for files, copying them without and with replacing the target,
// writing to a descriptor, and the system's texts for file errors.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

// Writes all of data to the descriptor fd, again after an interrupted
// write; false with errno set when a write fails.
bool WriteAll(int fd, QByteArrayView data);

// Takes an exclusive flock on fd, a file just created at name, that marks
// it as being written while fd (or a duplicate of it) stays open. False when
// the file is no longer at name (the start-up cleaning removed it first); the
// writer then makes another.
bool HoldWhileWriting(int fd, const QByteArray& name);

// Removes the files in folder whose names match one of patterns (wildcards
// as in a folder listing) and that no process holds: temporary files left by
// a writer that died. A companion file of the engine ("-journal", "-wal",
// "-shm" added to a matching name) goes only with its file.
void RemoveStaleTemporaryFiles(const UnicodeString& folder, const QStringList& patterns);

// True when something other than a folder exists at path (a link is followed).
bool FileExists(const UnicodeString& path);

// Copies the file from to a new file to, never replacing a file that exists
// at to, also not one that appears while the copy runs. The target appears
// whole or not at all. False with errno set on failure (EEXIST when the target
// exists).
bool CopyFileNoOverwrite(const UnicodeString& from, const UnicodeString& to);

// A file opened for reading, closed when the object goes. Closing any
// descriptor of a file drops every POSIX lock that the process holds on it,
// those of the database engine included: a file that the engine has open is
// copied through a SourceFile that goes only while the engine holds no lock.
class SourceFile {
public:
    explicit SourceFile(const UnicodeString& path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    // 0 when the file is open, else the errno of the failed open (EISDIR
    // for a folder).
    int Error() const { return error_; }
    int Descriptor() const { return fd_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

// A copy of a file that is to replace another. The constructor copies from
// whole into a temporary file beside the target to (a link at to is
// followed; an existing target must be writable, and the copy takes over
// its permissions); Replace renames it over the target, so the target holds
// either its old content or all of the new one. The temporary file is held
// while the object lives and goes with it unless it replaced the target.
class ReplacingCopy {
public:
    ReplacingCopy(const UnicodeString& from, const UnicodeString& to);
    ReplacingCopy(const SourceFile& from, const UnicodeString& to);
    ~ReplacingCopy();
    ReplacingCopy(const ReplacingCopy&) = delete;
    ReplacingCopy& operator=(const ReplacingCopy&) = delete;

    // 0 while every step has succeeded, else the errno of the failed step.
    int Error() const { return error_; }
    // The temporary file, to be looked at before it replaces the target;
    // empty when the copy failed.
    UnicodeString TemporaryPath() const;
    // Moves the temporary file to the target's name; false (Error set) on
    // failure, when the target keeps its old content.
    bool Replace();

private:
    QByteArray target_;
    QByteArray temporary_;
    int held_ = -1;
    int error_ = 0;
};

// Copies from over to through a ReplacingCopy: 0, or the errno of the
// failure, when to is left as it was; EBUSY for a copy onto from itself.
int CopyFileReplacing(const SourceFile& from, const UnicodeString& to);

// The system's message text for an errno value, in the language the system
// picks, without blanks, control characters and full stops at its end;
// empty when the system has no text for the code.
UnicodeString SysErrorMessage(int error);
