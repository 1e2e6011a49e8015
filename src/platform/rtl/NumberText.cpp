// Reading and writing numbers as text. Reading is strict and exact: it
// works on the decimal digits of the text, never through a double, so
// every text within the range gives exactly its value.

#include "platform/rtl/NumberText.h"

#include "platform/rtl/FormatSettings.h"

#include <algorithm>
#include <optional>

namespace {

// 2^63, the magnitude of the lowest int64; a positive amount may reach only one less.
constexpr std::uint64_t Int64Limit = std::uint64_t{1} << 63; // magnitude of the most negative

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexValue(QChar c)
{
    if (IsDigit(c))
        return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
        return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// A position in a text with the few steps the readers need.
struct Cursor {
    // Refers to the text it reads, so that text must outlive the cursor.
    const UnicodeString& text;
    qsizetype at = 0;

    bool AtEnd() const { return at >= text.size(); }
    // At the end this yields a null QChar, which matches no digit, sign or prefix test here.
    QChar Peek() const { return AtEnd() ? QChar() : text[at]; }
    bool Take(QChar c)
    {
        if (AtEnd() || text[at] != c)
            return false;
        ++at;
        return true;
    }
    void SkipBlanks()
    {
        while (Take(QLatin1Char(' '))) {
        }
    }
    // True for "-", false for "+" or no sign.
    bool TakeSign() { return !Take(QLatin1Char('+')) && Take(QLatin1Char('-')); }
    // Appends the run of decimal digits here to digits; returns its length.
    qsizetype TakeDigits(QString& digits)
    {
        const qsizetype start = at;
        while (!AtEnd() && IsDigit(text[at]))
            digits += text[at++];
        return at - start;
    }
};

// The magnitude, in ten-thousandths, of digits x 10^exponent, rounded half
// to even; nothing when it exceeds limit. The digits carry no leading zero.
std::optional<std::uint64_t> ScaledMagnitude(const QString& digits, std::int64_t exponent,
                                             std::uint64_t limit)
{
    const std::int64_t count = digits.size();
    const std::int64_t scale = exponent + 4;
    // Digits "12345" with exponent -3 (12.345) give scale 1 and kept 6: all five digits and one
    // appended zero, magnitude 123450.
    const std::int64_t kept = count + scale; // digits of the whole ten-thousandths
    // Below zero, the value times 10^4 is under 0.1 and rounds to 0; kept of exactly 0 goes on,
    // since a first digit above 5 can still round up to 1.
    if (count == 0 || kept < 0)
        return std::uint64_t{0};
    // Twenty digits already exceed 10^19, above both limits, and stopping here keeps the
    // accumulation below within uint64.
    if (kept > 19)
        return std::nullopt;

    std::uint64_t magnitude = 0;
    for (std::int64_t i = 0; i < std::min(kept, count); ++i)
        magnitude = magnitude * 10 + (digits[i].unicode() - '0');
    for (std::int64_t i = count; i < kept; ++i)
        magnitude *= 10;

    // Digits "123455" with exponent -5 (1.23455) give kept 5 and magnitude 12345; the dropped
    // digit is 5 with nothing after it and 12345 is odd, so the result is 12346.
    if (kept < count) {
        const QChar first = digits[kept];
        const bool restNonZero = std::any_of(digits.begin() + kept + 1, digits.end(),
                                             [](QChar c) { return c != QLatin1Char('0'); });
        if (first > QLatin1Char('5') ||
            (first == QLatin1Char('5') && (restNonZero || (magnitude & 1))))
            ++magnitude;
    }
    if (magnitude > limit)
        return std::nullopt;
    return magnitude;
}

// Reads the exponent's digits, saturating far beyond any length a text of
// digits can make up for.
std::int64_t ExponentValue(const QString& digits)
{
    // Saturating here keeps value * 10 within int64 for any length of exponent digits.
    constexpr std::int64_t saturation = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (const QChar c : digits)
        value = std::min(saturation, value * 10 + (c.unicode() - '0'));
    return value;
}

std::optional<Currency> ReadCurrency(const UnicodeString& text, const UnicodeString& separator)
{
    Cursor cursor{text};
    cursor.SkipBlanks();
    // A "+" taken ends the sign, so "+-5" fails at its digits.
    const bool negative = cursor.TakeSign();

    QString digits;
    qsizetype digitCount = cursor.TakeDigits(digits);
    qsizetype fractionDigits = 0;
    // The separator is matched as a whole string, so one of several characters works; with "." as
    // separator "5." and ".5" are read, "." alone is not.
    if (!separator.isEmpty() && QStringView(text).mid(cursor.at).startsWith(separator)) {
        cursor.at += separator.size();
        fractionDigits = cursor.TakeDigits(digits);
        digitCount += fractionDigits;
    }
    if (digitCount == 0)
        return std::nullopt;

    std::int64_t exponent = 0;
    if (cursor.Take(QLatin1Char('E')) || cursor.Take(QLatin1Char('e'))) {
        const bool negativeExponent = cursor.TakeSign();
        QString exponentDigits;
        if (cursor.TakeDigits(exponentDigits) == 0)
            return std::nullopt;
        exponent = ExponentValue(exponentDigits);
        if (negativeExponent)
            exponent = -exponent;
    }
    cursor.SkipBlanks();
    if (!cursor.AtEnd())
        return std::nullopt;

    // Leading zeros are dropped, as ScaledMagnitude requires: "0.0001" leaves digits "1" with
    // exponent -4, one ten-thousandth.
    const qsizetype leadingZeros =
        std::find_if(digits.begin(), digits.end(), [](QChar c) { return c != QLatin1Char('0'); }) -
        digits.begin();
    digits.remove(0, leadingZeros);
    const std::optional<std::uint64_t> magnitude =
        ScaledMagnitude(digits, exponent - fractionDigits, negative ? Int64Limit : Int64Limit - 1);
    if (!magnitude)
        return std::nullopt;
    // Negating in unsigned arithmetic keeps a magnitude of 2^63 from overflowing before the cast.
    return Currency{negative ? static_cast<std::int64_t>(0 - *magnitude)
                             : static_cast<std::int64_t>(*magnitude)};
}

std::optional<int> ReadInt(const UnicodeString& text)
{
    Cursor cursor{text};
    cursor.SkipBlanks();
    const bool negative = cursor.TakeSign();

    int base = 10;
    // The sign comes before any prefix ("-$1F"); "0x" is looked for only when no one-character
    // prefix is there, and a lone "0" stays decimal.
    if (cursor.Take(QLatin1Char('$')) || cursor.Take(QLatin1Char('x')) ||
        cursor.Take(QLatin1Char('X'))) {
        base = 16;
    } else if (cursor.Peek() == QLatin1Char('0') && cursor.at + 1 < text.size() &&
               (text[cursor.at + 1] == QLatin1Char('x') ||
                text[cursor.at + 1] == QLatin1Char('X'))) {
        cursor.at += 2;
        base = 16;
    }

    // 2147483648 is the magnitude of the lowest int, allowed only after a minus.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    std::uint64_t magnitude = 0;
    qsizetype digitCount = 0;
    for (; !cursor.AtEnd(); ++cursor.at, ++digitCount) {
        const int digit = HexValue(cursor.Peek());
        if (digit < 0 || digit >= base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps magnitude at most limit times 16 plus 15, well within
        // uint64; "2147483648" fails while "-2147483648" is read.
        if (magnitude > limit)
            return std::nullopt;
    }
    // An empty text, a bare sign or a bare prefix such as "0x" has no digits and fails.
    if (digitCount == 0)
        return std::nullopt;
    // Negating in int64 keeps 2147483648 in range until the result, -2147483648, is cast to int.
    return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude))
                    : static_cast<int>(magnitude);
}

} // namespace

Currency StrToCurrDef(const UnicodeString& text, Currency def)
{
    return ReadCurrency(text, FormatSettings().DecimalSeparator).value_or(def);
}

int StrToIntDef(const UnicodeString& text, int def)
{
    return ReadInt(text).value_or(def);
}

UnicodeString CurrToStr(Currency value)
{
    const bool negative = value.Value < 0;
    // Negating in unsigned arithmetic also gives the magnitude of the lowest int64, which no
    // positive int64 can hold.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value.Value)
                                             : static_cast<std::uint64_t>(value.Value);
    UnicodeString text;
    if (negative)
        text += QLatin1Char('-');
    text += QString::number(magnitude / Currency::Scale);
    const std::uint64_t fraction = magnitude % Currency::Scale;
    if (fraction != 0) {
        // The fraction is padded to four places and its trailing zeros dropped: a fraction of 500
        // becomes "0500", then "05".
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += FormatSettings().DecimalSeparator + digits;
    }
    return text;
}

UnicodeString IntToStr(std::int64_t value)
{
    return QString::number(value);
}
