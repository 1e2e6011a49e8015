#pragma once
// Testing for files, copying them without and with replacing the target,
// writing to a descriptor, and the system's texts for file errors. A file
// the copies create is readable and writable by its owner alone (0600); one
// they replace keeps its permissions.

#include "platform/rtl/UnicodeString.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <sys/types.h>

// Writes all of data to the descriptor fd, again after an interrupted
// write; false with errno set when a write fails.
bool WriteAll(int fd, QByteArrayView data);

// True when something other than a folder exists at path (a link is followed).
bool FileExists(const UnicodeString& path);

// What a file of mode is when it is no regular file, for a message: "a
// symbolic link", "a folder", "a named pipe", "a socket" or "a device".
UnicodeString NonFileKind(mode_t mode);
// The same for what stands at path, a link followed; empty for a regular
// file and when nothing can be found there.
UnicodeString NonFileKind(const UnicodeString& path);

// The bytes an unprivileged writer may still write to the file system of
// folder; -1 when the system does not say.
qint64 FreeSpace(const UnicodeString& folder);

// Copies the file from to a new file to, never replacing a file that exists
// at to, also not one that appears while the copy runs. The target appears
// whole or not at all, and a kill leaves nothing else behind where the file
// system has unnamed files. False with errno set on failure (EEXIST when the
// target exists).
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
    // for a folder, EINVAL for anything else that is no regular file).
    int Error() const { return error_; }
    int Descriptor() const { return fd_; }
    // The open file's size in bytes; -1 when it is not open.
    qint64 Size() const;

private:
    int fd_ = -1;
    int error_ = 0;
};

// A copy of a file that is to replace another. The constructor copies from
// whole into a temporary file beside the target to (a link at to is
// followed; an existing target must be writable), named as TemporaryFiles.h
// says and readable by its owner alone; Replace gives it the permissions of
// an existing target and renames it over the target, so the target holds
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
    bool replacing_ = false; // a file is at target_
    unsigned mode_ = 0;      // its permissions
    int held_ = -1;
    int error_ = 0;
};

// Copies from over to (a link at to is followed; an existing target must
// be writable, and the copy takes over its permissions): 0, or the errno of
// the failure, when to is left as it was; EBUSY for a copy onto from itself.
// The copy is written into an unnamed file in the target's folder, so that
// a kill leaves no partial file; once whole it becomes the target, a new one
// by a link, an existing one by a link to a temporary name renamed over it.
// A file system without unnamed files gets a ReplacingCopy, whose
// temporary file a kill leaves behind: each copy first removes the
// target's temporary files that no process holds (RemoveStaleTemporaryFiles).
int CopyFileReplacing(const SourceFile& from, const UnicodeString& to);

// Writes data as the file at to, replacing what has that name, never
// through a link and never opening anything there but a regular file (to
// test that it may be written): into an unnamed file in to's folder, or a
// temporary file beside it where the file system has no unnamed files,
// flushed and renamed over to once whole. A new file gets the permissions
// 0666 less the umask, as a plain creation does; a regular file it replaces
// gives it its own. 0, or the errno of the failure, to then being as it was.
int WriteFileReplacing(const UnicodeString& to, QByteArrayView data);

// The system's message text for an errno value, in the language the system
// picks, without blanks, control characters and full stops at its end;
// empty when the system has no text for the code.
UnicodeString SysErrorMessage(int error);
