// The denominations of a currency: reading, saving, and the rules of the
// editing buttons.

#include "core/Denominations.h"

#include "core/Statements.h"
#include "platform/data/FDConnection.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Trim.h"

// The whole list is read before any row is made.
CountRows StoredDenominationRows(TFDQuery& query, const UnicodeString& currency)
{
    // Closing first lets the query be reused, whatever statement it ran before.
    query.Close();
    // VA_VALUE is text, so the cast gives a numeric order: descending, "100" comes before "20",
    // where a text order would put "20" first; equal values keep their VA_ID order.
    query.SetSQL("SELECT VA_VALUE FROM valut,vname WHERE valut.VA_NID=vname.VN_ID AND "
                 "vname.VN_NAME=:name ORDER BY CAST(VA_VALUE AS REAL) DESC, VA_ID");
    query.ParamByName("name")->SetAsWideString(currency);
    const QStringList values = FirstColumnTexts(query);

    CountRows rows;
    for (const QString& value : values)
        rows.push_back({value, UnicodeString()});
    // A currency with no values still gets one empty data row, the row AddFillsTheOnlyRow looks
    // for.
    if (rows.empty())
        rows.push_back({});
    return rows;
}

void SaveDenominations(TFDConnection& connection, TFDQuery& query, const UnicodeString& currency,
                       const CountRows& rows)
{
    RunInTransaction(connection, [&] {
        query.Close();
        query.SetSQL("DELETE FROM valut WHERE VA_NID=(SELECT VN_ID FROM vname WHERE VN_NAME=:vna)");
        query.ParamByName("vna")->SetAsWideString(currency);
        query.ExecSQL();
        // The delete runs first, so every row inserted below makes up the whole new list.
        for (const CountRow& row : rows) {
            const UnicodeString value = Trim(row.Denomination);
            // Blank rows, the empty placeholder row included, store nothing, so saving that row
            // alone leaves an empty list.
            if (value.isEmpty())
                continue;
            // The subquery finds the currency's VN_ID again for each row, so no id is read
            // beforehand.
            query.SetSQL("INSERT INTO valut ( VA_NID, VA_VALUE) VALUES ((SELECT VN_ID FROM "
                         "vname WHERE VN_NAME=:vna),:val)");
            query.ParamByName("vna")->SetAsWideString(currency);
            query.ParamByName("val")->SetAsWideString(value);
            query.ExecSQL();
        }
    });
}

bool AddFillsTheOnlyRow(const CountRows& rows)
{
    // This is exactly the shape StoredDenominationRows returns for a currency with no values.
    return rows.size() == 1 && rows[0].Denomination.isEmpty();
}

bool RemoveDropsTheLastRow(const CountRows& rows)
{
    // At least one row always stays in the grid.
    return rows.size() > 1;
}
