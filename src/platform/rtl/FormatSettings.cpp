// The user's format settings, built from QLocale's own locale data and
// cached for the locale names last seen.

#include "platform/rtl/FormatSettings.h"

#include "platform/rtl/Environment.h"

#include <mutex>
#include <optional>
#include <vector>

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
        WithoutBidiControls(LongTimeFormat(time.timeFormat(QLocale::ShortFormat),
                                           time.timeFormat(QLocale::LongFormat))),
        time};
}

// A field of a format: a run of one letter outside quoted literals.
struct Field {
    qsizetype begin;
    qsizetype length;
    QChar letter;
};

std::vector<Field> FieldsOf(const UnicodeString& format)
{
    std::vector<Field> fields;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && c.isLetter()) {
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run] == c)
                ++run;
            fields.push_back({i, run, c});
            i += run;
            continue;
        }
        ++i;
    }
    return fields;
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

// The seconds are written as the minutes are, "m" as "s" and "mm" as "ss".
UnicodeString LongTimeFormat(const UnicodeString& shortTimeFormat,
                             const UnicodeString& longTimeFormat)
{
    const std::vector<Field> fields = FieldsOf(shortTimeFormat);
    for (const Field& field : fields)
        if (field.letter == QLatin1Char('s'))
            return shortTimeFormat;
    for (size_t i = 1; i < fields.size(); ++i) {
        const Field& minutes = fields[i];
        const Field& hours = fields[i - 1];
        if (minutes.letter != QLatin1Char('m'))
            continue;
        const qsizetype hoursEnd = hours.begin + hours.length;
        const UnicodeString separator = shortTimeFormat.mid(hoursEnd, minutes.begin - hoursEnd);
        if ((hours.letter != QLatin1Char('h') && hours.letter != QLatin1Char('H')) ||
            separator.size() != 1 || separator[0] == QLatin1Char('\''))
            break;
        UnicodeString result = shortTimeFormat;
        result.insert(minutes.begin + minutes.length,
                      separator + QString(minutes.length, QLatin1Char('s')));
        return result;
    }
    return WithoutTimeZone(longTimeFormat);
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
