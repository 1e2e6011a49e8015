// The journal's lines. They hold nothing of the main window, so that the
// core's own tests link them alone.

#include "core/JournalLines.h"

#include "i18n/UiStrings.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/DateTime.h"

namespace {

UnicodeString TimeStamped(const UnicodeString& text)
{
    return DateTimeToStr(Now()) + "   - " + text;
}

// The cells' texts as they stand, neither trimmed nor converted.
UnicodeString Quantities(const UnicodeString& quantity, const UnicodeString& denomination)
{
    return quantity + " x  " + denomination;
}

} // namespace

UnicodeString EditLine(const UnicodeString& quantity, const UnicodeString& denomination)
{
    return TimeStamped(LangText(32) + " " + Quantities(quantity, denomination));
}

UnicodeString SaveLine()
{
    return TimeStamped(LangText(31));
}

UnicodeString SaveRowLine(const UnicodeString& quantity, const UnicodeString& denomination)
{
    return "    >  " + Quantities(quantity, denomination);
}

UnicodeString ClearLine()
{
    return LangText(33);
}

QStringList SaveLines(const CountRows& rows)
{
    QStringList lines{SaveLine()};
    for (const CountRow& row : rows)
        lines << SaveRowLine(row.Quantity, row.Denomination);
    return lines;
}
