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

#include "platform/base/Classes.h"
#include "platform/rtl/Exception.h"

#include <map>
#include <memory>
#include <vector>

struct sqlite3;
class SqliteStatement;
class TFDQuery;

// An error of the database engine: "[FireDAC][Phys][SQLite] ERROR: " and the
// engine's own message, with the engine's extended result code.
// The engine's primary result codes that the program raises itself.
enum TFDEngineCode : int { fdeError = 1, fdeBusy = 5, fdeCorrupt = 11, fdeNotADatabase = 26 };

class EFDDBEngineException : public Exception {
public:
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

private:
    friend class TFDQuery;
    void Connect();
    void Disconnect();
    sqlite3* CheckedHandle() const;
    SqliteStatement& Prepared(const UnicodeString& sql);
    void Attach(TFDQuery* query);
    void Detach(TFDQuery* query);

    sqlite3* db_ = nullptr;
    std::map<UnicodeString, std::unique_ptr<SqliteStatement>> statements_;
    std::vector<TFDQuery*> queries_;
    int lockWait_ = 0; // milliseconds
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
