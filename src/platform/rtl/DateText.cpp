// Date-time text through QLocale, with the locale's native digits replaced
// by ASCII ones.

#include "platform/rtl/DateText.h"

#include "platform/rtl/FormatSettings.h"

UnicodeString DateTimeToStr(const TDateTime& value)
{
    if (!value.isValid())
        return UnicodeString();
    // Kept in a named local so the locale reference below stays valid, and so the date and the
    // time both use one snapshot of the formats.
    const TFormatSettings settings = FormatSettings();
    const QLocale& locale = settings.TimeLocale;
    UnicodeString text = locale.toString(value.date(), settings.ShortDateFormat);
    // QTime compares milliseconds too, so only 00:00:00.000 leaves out the time; a value at
    // 00:00:00.001 still shows it.
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(value.time(), settings.LongTimeFormat);
    return WithAsciiDigits(text);
}

UnicodeString WithAsciiDigits(const UnicodeString& text)
{
    // Working in UCS-4 code points, a digit outside the Basic Multilingual Plane counts as one
    // character rather than as a surrogate pair.
    QList<uint> characters = text.toUcs4();
    bool changed = false;
    for (uint& c : characters)
        if (c > 0x7F && QChar::category(c) == QChar::Number_DecimalDigit) {
            c = uint('0' + QChar::digitValue(c));
            changed = true;
        }
    // Text without such digits is handed back as it is, and the UCS-4 rebuild is skipped.
    if (!changed)
        return text;
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                             characters.size());
}
