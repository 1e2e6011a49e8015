#pragma once
// The history: a count saved as a new record of vcount, a record deleted,
// and the history query read again after every change of the table, its
// last record, the newest, current.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/UnicodeString.h"

class TFDQuery;

// How long a re-read of the history waits for another process's lock, in
// milliseconds.
constexpr int ReReadLockWait = 2000;

// What "M+" stores of a count.
struct CountToSave {
    TDateTime Date;
    Currency Total; // stored as a double of currency units
    UnicodeString Comment;
    UnicodeString CurrencyName; // the stored name, VN_NAME
    UnicodeString Journal;      // the whole journal text
};

// Cancels a pending edit of the history query, so that the record that was
// current keeps its stored journal, then inserts count as a new record with
// query, which is closed first. The history is not read again.
void SaveCount(TFDQuery& history, TFDQuery& query, const CountToSave& count);

// Deletes the current record of the history query, by its VC_ID, with
// query, which is closed first. The history is not read again.
void DeleteCurrentCount(TFDQuery& history, TFDQuery& query);

// Closes and reads the history query again and makes its last record
// current, its statements waiting up to lockWait milliseconds for a lock;
// false when a lock kept it from being read. A failed re-read leaves the
// history closed, never half read; an error other than a lock's passes.
bool ReadHistory(TFDQuery& history, int lockWait);
