// The grid's layout of columns in the registry. The subkey section of the
// open key holds one string value per column, named "<grid>.<field>", of
// nine comma-separated integers:
//
//   position, width, sort marker (0 none, 1 down, 2 up), visible (1 or 0),
//   sort index, drop-down rows, drop-down width, line position within a
//   multi-line row, line height there
//
// and, as its default value, "<row height>,<text lines per row>". The grid
// has no sorting, drop-downs or multi-line rows: those numbers are written
// at their neutral values and never read back.

#include "platform/vcl/DBGridEh.h"

#include "platform/registry/Registry.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Number k of a stored column value; false when it is missing or not an integer.
bool NumberAt(const QStringList& numbers, int k, int& number)
{
    if (k >= numbers.size())
        return false;
    bool ok = false;
    number = numbers[k].toInt(&ok);
    return ok;
}

} // namespace

// Replaces the whole section in one write: the old values go, so a column
// that no longer exists leaves nothing behind.
void TDBGridEh::SaveGridLayout(TRegIniFile& ini, const UnicodeString& section)
{
    TRegIniStrings values;
    for (int i = 0; i < Columns.Count(); ++i) {
        const TColumnEh& column = Columns[i];
        const QString value = QStringLiteral("%1,%2,0,%3,0,7,0,0,1")
                                  .arg(QString::number(i), QString::number(column.Width()),
                                       QString::number(column.Visible() ? 1 : 0));
        values.emplace_back(Name + "." + column.FieldName, value);
    }
    values.emplace_back(QString(),
                        QStringLiteral("%1,1").arg(View()->verticalHeader()->defaultSectionSize()));
    ini.ReplaceSection(section, values);
}

// Applies what params names from each column's stored value, all read in
// one read of the file. A missing value, or a number in it that does not
// read as an integer, leaves that property as it is. The columns with a
// stored position move to it in ascending order of position, so a full
// stored order comes back exactly.
void TDBGridEh::RestoreGridLayout(TRegIniFile& ini, const UnicodeString& section,
                                  TDBGridEhRestoreParams params)
{
    std::vector<TColumnEh*> columns;
    for (int i = 0; i < Columns.Count(); ++i)
        columns.push_back(&Columns[i]);

    const TRegIniSection stored = ini.SectionValues(section);
    std::vector<std::pair<int, TColumnEh*>> moves;
    for (TColumnEh* column : columns) {
        const QStringList numbers =
            stored.ReadString(Name + "." + column->FieldName, QString()).split(u',');
        int number = 0;
        if ((params & grpColWidthsEh) && NumberAt(numbers, 1, number))
            column->SetWidth(number);
        if ((params & grpColVisibleEh) && NumberAt(numbers, 3, number))
            column->SetVisible(number != 0);
        if ((params & grpColIndexEh) && NumberAt(numbers, 0, number))
            moves.emplace_back(number, column);
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, column] : moves)
        column->SetIndex(position);
}
