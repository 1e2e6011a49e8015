#pragma once
// TFDConnection: a connection to an SQLite database file, with its
// parameters, transactions and statements without parameters.
//
// Connecting opens the file named by the parameter "Database" for reading
// and writing, creating it when missing, then runs the pragmas cache_size
// 10000, locking_mode (the parameter "LockingMode": Normal, else exclusive),
// synchronous Off, journal_mode Delete and foreign_keys On, in this order.
// The busy timeout is zero: a statement that meets another process's lock
// fails at once with "database is locked". Statements are prepared once per
// text and kept until the connection closes. Connecting raises an error when
// the SQLite library lacks its column metadata, from which queries learn
// where their columns come from.
//
// Another process may put another file at the path while the connection has
// the file open (a restore beside this one renames its copy over it). Each
// statement that begins while no transaction and no other statement is
// under way first looks whether the file open is still the one at the path;
// when it is not, the connection opens the file now at the path, with the
// same settings, and goes on there. Records a query read from the file it
// replaced are neither read further nor written back, and a transaction
// that wrote to a file replaced meanwhile is rolled back at its commit:
// these, and a file at the path that cannot be opened, raise
// fdeDataFileReplaced.

#include "platform/base/Classes.h"
#include "platform/rtl/Exception.h"

#include <QByteArray>

#include <map>
#include <memory>
#include <vector>

struct sqlite3;
class SqliteStatement;
class TFDQuery;

// An error of the database engine: "[FireDAC][Phys][SQLite] ERROR: " and the
// engine's own message, with the engine's extended result code.
// The engine's result codes that the program raises itself;
// fdeDataFileReplaced is the engine's SQLITE_READONLY_DBMOVED.
enum TFDEngineCode : int {
    fdeError = 1,
    fdeBusy = 5,
    fdeCorrupt = 11,
    fdeNotADatabase = 26,
    fdeDataFileReplaced = 1032
};

class EFDDBEngineException : public Exception {
public:
    // For fdeDataFileReplaced the layer's own text, which says that the
    // program must be restarted, stands in place of the engine's message.
    EFDDBEngineException(int errorCode, const UnicodeString& engineMessage);
    // The error of the engine's result code errorCode, with its own text.
    explicit EFDDBEngineException(int errorCode);

    int ErrorCode() const { return errorCode_; }
    // True when another connection's lock kept the statement from running
    // (SQLITE_BUSY, whatever its extended code).
    bool IsLockError() const;

private:
    int errorCode_;
};

// The connection's parameters: lines "Name=Value".
class TFDConnectionDefParams {
public:
    void Add(const UnicodeString& line) { lines_.push_back(line); }
    // The value of the first line of that name (compared ignoring case).
    UnicodeString Values(const UnicodeString& name) const;
    // Replaces the value of that name's line, or adds a line.
    void SetValues(const UnicodeString& name, const UnicodeString& value);

private:
    int IndexOfName(const UnicodeString& name) const;
    std::vector<UnicodeString> lines_;
};

class TFDConnection : public TComponent {
public:
    explicit TFDConnection(TComponent* AOwner);
    ~TFDConnection() override;

    TFDConnectionDefParams Params;
    bool LoginPrompt = false;

    bool Connected() const { return db_ != nullptr; }
    // Connects or disconnects; disconnecting closes the connection's queries
    // and rolls back an open transaction.
    void SetConnected(bool connected);
    // Lets statements wait up to milliseconds for another process's lock
    // before they fail; 0, the setting of every new connection, fails them
    // at once. Set while disconnected, it holds for the next connect and its
    // pragmas.
    void SetLockWait(int milliseconds);
    int LockWait() const { return lockWait_; }

    // Runs one statement without parameters; returns the rows it changed.
    int ExecSQL(const UnicodeString& sql);

    void StartTransaction();
    void Commit();
    // Rolls back the open transaction; does nothing when none is open (the
    // engine may have ended it after a failed statement).
    void Rollback();
    bool InTransaction() const;

    // The engine's handle of the open connection; raises while it is closed.
    sqlite3* Handle() const { return CheckedHandle(); }
    // Opens the file now at the path when the one open was replaced and
    // nothing is under way (see the header's comment). Every statement does
    // this first; what uses the handle itself calls it.
    void FollowMovedFile();

private:
    friend class TFDQuery;
    void Connect();
    void Disconnect();
    // The file at path opened with the engine's open flags and the
    // settings; raises the engine's error.
    sqlite3* OpenFile(const QByteArray& path, int flags) const;
    // True when the file open is no longer the one at its path.
    bool FileMoved() const;
    // Raises fdeDataFileReplaced unless records read while generation_ was
    // generation are still those of the file open at the path.
    void CheckSameFile(unsigned generation) const;
    unsigned Generation() const { return generation_; }
    sqlite3* CheckedHandle() const;
    SqliteStatement& Prepared(const UnicodeString& sql);
    void Attach(TFDQuery* query);
    void Detach(TFDQuery* query);

    sqlite3* db_ = nullptr;
    std::map<UnicodeString, std::unique_ptr<SqliteStatement>> statements_;
    std::vector<TFDQuery*> queries_;
    int lockWait_ = 0;        // milliseconds
    QByteArray path_;         // the absolute path; empty for a temporary database
    unsigned generation_ = 0; // counts the files opened at the path
};

// Lets connection's statements, and a connect, wait up to milliseconds for
// another process's lock while it lives; afterwards they wait as long as
// before, which is not at all outside such a guard. A null connection waits
// for nothing.
class TFDLockWait {
public:
    TFDLockWait(TFDConnection* connection, int milliseconds) : connection_(connection)
    {
        if (connection_) {
            previous_ = connection_->LockWait();
            connection_->SetLockWait(milliseconds);
        }
    }
    ~TFDLockWait()
    {
        if (connection_)
            connection_->SetLockWait(previous_);
    }
    TFDLockWait(const TFDLockWait&) = delete;
    TFDLockWait& operator=(const TFDLockWait&) = delete;

private:
    TFDConnection* connection_;
    int previous_ = 0;
};
