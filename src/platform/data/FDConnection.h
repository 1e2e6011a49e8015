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
#include <optional>
#include <vector>

struct sqlite3;
class SqliteStatement;
class TFDQuery;

// An error of the database engine: "[FireDAC][Phys][SQLite] ERROR: " and the
// engine's own message.
class EFDDBEngineException : public Exception {
public:
    explicit EFDDBEngineException(const UnicodeString& engineMessage);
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
    // at once. Does nothing while disconnected.
    void SetLockWait(int milliseconds);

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
    bool TextIsUtf8();
    void Attach(TFDQuery* query);
    void Detach(TFDQuery* query);

    sqlite3* db_ = nullptr;
    std::map<UnicodeString, std::unique_ptr<SqliteStatement>> statements_;
    std::optional<bool> textIsUtf8_;
    std::vector<TFDQuery*> queries_;
};

// Lets connection's statements wait up to milliseconds for another
// process's lock while it lives; afterwards they fail at once again. A null
// connection waits for nothing.
class TFDLockWait {
public:
    TFDLockWait(TFDConnection* connection, int milliseconds) : connection_(connection)
    {
        if (connection_)
            connection_->SetLockWait(milliseconds);
    }
    ~TFDLockWait()
    {
        if (connection_)
            connection_->SetLockWait(0);
    }
    TFDLockWait(const TFDLockWait&) = delete;
    TFDLockWait& operator=(const TFDLockWait&) = delete;

private:
    TFDConnection* connection_;
};
