// The user's format settings, built from QLocale's own locale data and
// cached for the locale names last seen.

#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/Environment.h"

#include <mutex>
#include <optional>

namespace {

QLocale UserLocale(const UnicodeString& posixName)
{
    const QLocale locale(posixName);
    if (posixName.isEmpty() || locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

TFormatSettings Build(const UnicodeString& numericName, const UnicodeString& timeName)
{
    const QLocale time = UserLocale(timeName);
    return TFormatSettings{
        UserLocale(numericName).decimalPoint(),
        WithoutBidiControls(WithFourDigitYears(time.dateFormat(QLocale::ShortFormat))),
        WithoutBidiControls(WithoutTimeZone(time.timeFormat(QLocale::LongFormat))), time};
}

} // namespace

TFormatSettings FormatSettings()
{
    static std::mutex mutex;
    static UnicodeString cachedNumeric, cachedTime;
    static std::optional<TFormatSettings> cached;

    const UnicodeString numericName = PosixLocaleName("LC_NUMERIC");
    const UnicodeString timeName = PosixLocaleName("LC_TIME");
    const std::lock_guard lock(mutex);
    if (!cached || numericName != cachedNumeric || timeName != cachedTime) {
        cached = Build(numericName, timeName);
        cachedNumeric = numericName;
        cachedTime = timeName;
    }
    return *cached;
}

// Quoted literals are kept as they are; outside them a run of exactly two
// y becomes four.
UnicodeString WithFourDigitYears(const UnicodeString& dateFormat)
{
    UnicodeString result;
    bool quoted = false;
    for (qsizetype i = 0; i < dateFormat.size();) {
        const QChar c = dateFormat[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c == QLatin1Char('y')) {
            qsizetype run = 1;
            while (i + run < dateFormat.size() && dateFormat[i + run] == QLatin1Char('y'))
                ++run;
            result += QString(run == 2 ? 4 : run, QLatin1Char('y'));
            i += run;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

// Quoted literals ('...', with '' for a quote) are kept as they are; outside
// them every run of t goes, then a pair of brackets left empty, then the
// blanks that stood beside the zone.
UnicodeString WithoutTimeZone(const UnicodeString& timeFormat)
{
    UnicodeString result;
    UnicodeString plain; // the unquoted stretch being collected
    const auto flushPlain = [&] {
        plain.remove(QLatin1Char('t'));
        plain.remove(QLatin1String("( )"));
        plain.remove(QLatin1String("()"));
        while (plain.contains(QLatin1String("  ")))
            plain.replace(QLatin1String("  "), QLatin1String(" "));
        result += plain;
        plain.clear();
    };
    bool quoted = false;
    for (const QChar c : timeFormat) {
        if (c == QLatin1Char('\'')) {
            if (!quoted)
                flushPlain();
            quoted = !quoted;
            result += c;
        } else if (quoted) {
            result += c;
        } else {
            plain += c;
        }
    }
    flushPlain();
    while (result.startsWith(QLatin1Char(' ')))
        result.remove(0, 1);
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}

UnicodeString WithoutBidiControls(UnicodeString text)
{
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u == 0x200E || u == 0x200F || u == 0x061C || (u >= 0x202A && u <= 0x202E) ||
               (u >= 0x2066 && u <= 0x2069);
    });
    return text;
}
