// Date-time text through QLocale, with the locale's native digits replaced
// by ASCII ones.

#include "platform/rtl/DateText.h"

#include "platform/rtl/FormatSettings.h"

namespace {

UnicodeString WithAsciiDigits(UnicodeString text, const QLocale& locale)
{
    const QList<uint> zero = locale.zeroDigit().toUcs4();
    if (zero.size() != 1 || zero[0] == '0')
        return text;
    for (char32_t digit = 0; digit < 10; ++digit) {
        const char32_t native = zero[0] + digit;
        text.replace(QString::fromUcs4(&native, 1), QString(QLatin1Char(char('0' + digit))));
    }
    return text;
}

} // namespace

UnicodeString DateTimeToStr(const TDateTime& value)
{
    if (!value.isValid())
        return UnicodeString();
    const TFormatSettings settings = FormatSettings();
    const QLocale& locale = settings.TimeLocale;
    UnicodeString text = locale.toString(value.date(), settings.ShortDateFormat);
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + locale.toString(value.time(), settings.LongTimeFormat);
    return WithAsciiDigits(text, locale);
}
