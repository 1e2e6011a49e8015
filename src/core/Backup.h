#pragma once
// Backing the database file up and restoring it, on the window's
// connection: the name proposed for a backup, the backup copied while the
// connection holds a read transaction, the restore by the restore's rules
// (RestoreChecks.h), and the reconnection after a refused restore. The
// window runs the dialogs, asks the question, reloads its lists and reports
// the outcome; a copy's failure comes back as its errno, any other failure
// as an exception.

#include "platform/rtl/UnicodeString.h"

#include <functional>

class TFDConnection;

// "zentavo-yyyymmdd.ste" for today's local date.
UnicodeString ProposedBackupName();

// Copies the database file that DataFilePath names to target, replacing a
// file there, while connection holds a read transaction on it: no commit
// lands in the copy, and a journal left by a writer that died has been
// rolled back before. whileLocked runs after the copy, before the
// transaction ends, so that what it reads meets no other writer's lock.
// Returns 0, or the errno of the failed copy, target then being as it was;
// raises the engine's error when the transaction cannot begin.
int BackupDatabase(TFDConnection& connection, const UnicodeString& target,
                   const std::function<void()>& whileLocked);

// Restores the file at chosen over the database file data (its path with
// every link resolved, ResolvedDataFile): checks it by the restore's rules,
// copies it beside data with the files the engine keeps beside it, opens
// the copy on a connection of its own set up as connection (checked, then
// the whole maintenance and seeding), and writes it into data through
// connection, or puts it in place of a damaged data file, which is kept
// under a second name. Every step that meets another process's lock waits
// up to OpeningLockWait for it. connection stays connected, except while a
// damaged data file is replaced, and is connected to data after a restore.
// Returns 0, or the errno of a copy that failed (ENOSPC for a file that
// does not fit), when nothing was installed; raises the exception that
// names the broken rule or the failed step, data then being as it was and
// connection perhaps not connected (ReconnectAfterRefusal).
int RestoreDatabase(TFDConnection& connection, const UnicodeString& chosen,
                    const UnicodeString& data);

// After a refused restore: connects connection to data again when it is
// not connected, waiting up to OpeningLockWait for a lock. Errors pass.
void ReconnectAfterRefusal(TFDConnection& connection, const UnicodeString& data);
