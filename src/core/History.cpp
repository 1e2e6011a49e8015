// The history's statements and its re-read.

#include "core/History.h"

#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"

void SaveCount(TFDQuery& history, TFDQuery& query, const CountToSave& count)
{
    history.Cancel();
    query.Close();
    query.SetSQL("INSERT INTO vcount (VC_DATE, VC_VALUE, VC_REM,VC_NOM,VC_REM2) VALUES ( "
                 ":vdate,:vvalue,:vrem,:nom,:rem2)");
    query.ParamByName("vdate")->SetAsDateTime(count.Date);
    // Total.Value is the scaled integer, so dividing by Currency::Scale stores the amount in
    // currency units.
    query.ParamByName("vvalue")->SetAsFloat(double(count.Total.Value) / Currency::Scale);
    query.ParamByName("vrem")->SetAsWideString(count.Comment);
    query.ParamByName("nom")->SetAsWideString(count.CurrencyName);
    query.ParamByName("rem2")->SetAsWideMemo(count.Journal);
    query.ExecSQL();
}

void DeleteCurrentCount(TFDQuery& history, TFDQuery& query)
{
    query.Close();
    query.SetSQL("DELETE FROM vcount WHERE VC_ID=:id");
    // The id comes from the history's current record, so the history must be open on the record to
    // delete.
    query.ParamByName("id")->SetAsLargeInt(history.FieldByName("VC_ID")->AsLargeInt());
    query.ExecSQL();
}

bool ReadHistory(TFDQuery& history, int lockWait)
{
    history.Close();
    try {
        // The wait object lives only inside the try, so the longer wait covers Open and Last and
        // ends before the catch runs.
        const TFDLockWait wait(history.Connection(), lockWait);
        history.Open();
        history.Last();
        return true;
    } catch (const EFDDBEngineException& error) {
        // Closing here means a partly read history is never left open.
        history.Close();
        // Only a lock error is turned into false; any other engine error passes on.
        if (!error.IsLockError())
            throw;
    }
    return false;
}
