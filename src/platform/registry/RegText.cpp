// The .reg text: parsing it into keys and values and writing them back.

#include "platform/registry/RegText.h"

#include "platform/registry/RegistryException.h"

#include <QList>
#include <QStringDecoder>
#include <QStringList>
#include <QtEndian>

#include <cctype>

namespace registry {
namespace {

// The first line of a file that is not blank or a comment must equal this text exactly.
const QString Header = QStringLiteral("Windows Registry Editor Version 5.00");

[[noreturn]] void Unreadable(const QString& fileName, int line, const QString& reason)
{
    throw ERegistryException(QStringLiteral("The settings file \"%1\" cannot be read: line %2: %3.")
                                 .arg(fileName, QString::number(line), reason));
}

// The ASCII check comes first so that isxdigit only sees values in its range; an empty view is not
// hex.
bool IsHex(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7f || !isxdigit(c.unicode()))
            return false;
    return !text.isEmpty();
}

// The number is stored as four little-endian bytes, as REG_DWORD data is kept.
Value DwordValue(quint32 number)
{
    Value value{REG_DWORD, QByteArray(4, '\0')};
    qToLittleEndian(number, value.Data.data());
    return value;
}

// Reads the quoted text that starts at line[pos], where "\" escapes the
// character after it; pos ends after the closing quote.
bool ReadQuoted(QStringView line, qsizetype& pos, QString& text)
{
    if (pos >= line.size() || line[pos] != u'"')
        return false;
    text.clear();
    for (++pos; pos < line.size(); ++pos) {
        if (line[pos] == u'"') {
            ++pos;
            return true;
        }
        if (line[pos] == u'\\' && ++pos == line.size())
            return false;
        text += line[pos];
    }
    return false;
}

// The data after "=": "text", dword:8 hex digits, hex:bytes or hex(type):bytes.
bool ReadData(QStringView data, Value& value)
{
    if (data.startsWith(u'"')) {
        qsizetype pos = 0;
        QString text;
        // Only whitespace may follow the closing quote.
        if (!ReadQuoted(data, pos, text) || !data.mid(pos).trimmed().isEmpty())
            return false;
        value = StringValue(text);
        return true;
    }
    if (data.startsWith(u"dword:")) {
        const QStringView digits = data.mid(6).trimmed();
        // Exactly eight hex digits are needed, so "dword:5" is rejected.
        if (digits.size() != 8 || !IsHex(digits))
            return false;
        value = DwordValue(digits.toUInt(nullptr, 16));
        return true;
    }
    QStringView bytes;
    if (data.startsWith(u"hex:")) {
        value.Type = REG_BINARY;
        bytes = data.mid(4);
    } else if (data.startsWith(u"hex(")) {
        const qsizetype close = data.indexOf(u"):");
        const QStringView type = data.mid(4, close - 4);
        // The type is at most eight hex digits, so it fits an unsigned; "hex(7):00,00" gives type
        // 7 with two zero bytes.
        if (close < 0 || type.size() > 8 || !IsHex(type))
            return false;
        value.Type = type.toUInt(nullptr, 16);
        bytes = data.mid(close + 2);
    } else {
        return false;
    }
    value.Data.clear();
    // An empty byte list is valid and gives empty data.
    if (bytes.trimmed().isEmpty())
        return true;
    // Each byte must be exactly two hex digits: "0a" is taken, "a" is not, and a trailing comma
    // leaves an empty piece that fails.
    for (QStringView byte : bytes.split(u',')) {
        byte = byte.trimmed();
        if (byte.size() != 2 || !IsHex(byte))
            return false;
        value.Data.append(char(byte.toUInt(nullptr, 16)));
    }
    return true;
}

QString Quoted(const QString& text)
{
    QString escaped = text;
    // Backslashes are doubled before quotes are escaped; the other order would double the
    // backslash added for each quote.
    escaped.replace(u'\\', QStringLiteral("\\\\"));
    escaped.replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

// A string value is written as quoted text when that text gives back the
// same bytes and fits on a line; any other as hex(1), which keeps every byte.
QString DataText(const Value& value)
{
    // The text is used only when StringValue gives back the same bytes: data with no terminating
    // null, with bytes after the first null, or of odd length fails that and is written as hex(1).
    if (value.Type == REG_SZ) {
        const QString text = StringOf(value);
        if (IsStorableName(text) && StringValue(text).Data == value.Data)
            return Quoted(text);
    }
    // A four-byte DWORD is written as eight zero-padded hex digits, 5 as dword:00000005; any other
    // size falls to hex(4).
    if (value.Type == REG_DWORD && value.Data.size() == 4)
        return QStringLiteral("dword:%1")
            .arg(qFromLittleEndian<quint32>(value.Data.constData()), 8, 16, QLatin1Char('0'));
    // Other types write their number in hex without padding, 7 as hex(7):, then lower-case bytes
    // joined by commas, such as "0a,ff".
    const QString prefix = value.Type == REG_BINARY
                               ? QStringLiteral("hex:")
                               : QStringLiteral("hex(%1):").arg(value.Type, 0, 16);
    return prefix + QString::fromLatin1(value.Data.toHex(','));
}

} // namespace

Value StringValue(const QString& text)
{
    // The array is one unit longer than the text and zero-filled, so the last unit is the
    // terminating null: "ab" gives 61 00 62 00 00 00.
    Value value{REG_SZ, QByteArray(2 * (text.size() + 1), '\0')};
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), value.Data.data() + 2 * i);
    return value;
}

QString StringOf(const Value& value)
{
    QString text;
    // Units are read two bytes at a time; an odd last byte is ignored and the first null unit ends
    // the text.
    for (qsizetype i = 0; i + 1 < value.Data.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(value.Data.constData() + i);
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

bool IsStorableName(const QString& name)
{
    for (QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    // Lone surrogates make the text invalid UTF-16 and so unstorable.
    return name.isValidUtf16();
}

Tree ParseRegText(const QByteArray& text, const QString& fileName)
{
    Tree tree;
    Values* key = nullptr;
    bool headerSeen = false;
    QList<QByteArray> lines = text.split('\n');
    // A UTF-8 byte order mark before the first line is dropped.
    if (!lines.isEmpty() && lines[0].startsWith("\xEF\xBB\xBF"))
        lines[0].remove(0, 3);
    const auto lineText = [&](qsizetype i) {
        // Each line is decoded on its own, so invalid UTF-8 is reported with its own line number;
        // trimming also drops the "\r" of CRLF endings.
        QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = toUtf16(lines[i]);
        if (toUtf16.hasError())
            Unreadable(fileName, int(i + 1), QStringLiteral("the text is not UTF-8"));
        return line.trimmed();
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNumber = int(i + 1);
        QString line = lineText(i);
        // Blank lines and ";" comments are skipped anywhere, even before the header.
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (!headerSeen) {
            if (line != Header)
                Unreadable(fileName, lineNumber,
                           QStringLiteral("the file does not begin with \"%1\"").arg(Header));
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            const QString path = line.mid(1, line.size() - 2);
            const QStringList parts = path.split(u'\\');
            // Parts are empty for a doubled, leading or trailing backslash, and such a path is
            // refused, as is a first part not starting with HKEY_.
            if (!line.endsWith(u']') ||
                !parts[0].startsWith(QLatin1String("HKEY_"), Qt::CaseInsensitive) ||
                parts.contains(QString()))
                Unreadable(fileName, lineNumber, QStringLiteral("the key name is not valid"));
            // The key exists once named, even with no values; a second section with the same path,
            // in any case, adds to the same entry.
            key = &tree[path];
            continue;
        }
        if (!key)
            Unreadable(fileName, lineNumber, QStringLiteral("a value stands before the first key"));

        qsizetype pos = 0;
        QString name;
        // "@" names the default value, whose name stays empty.
        if (line.startsWith(u'@'))
            pos = 1;
        else if (!ReadQuoted(line, pos, name))
            Unreadable(fileName, lineNumber,
                       QStringLiteral("the line is not a key, a value or a comment"));
        QString data = line.mid(pos).trimmed();
        if (!data.startsWith(u'='))
            Unreadable(fileName, lineNumber,
                       QStringLiteral("the line is not a key, a value or a comment"));
        data = data.mid(1).trimmed();
        // Long hex data goes on over lines that end with "\".
        while (data.startsWith(QLatin1String("hex")) && data.endsWith(u'\\') &&
               i + 1 < lines.size()) {
            data.chop(1);
            data += lineText(++i);
        }
        Value value;
        if (!ReadData(data, value))
            Unreadable(fileName, lineNumber, QStringLiteral("the value's data is not valid"));
        (*key)[name] = value;
    }
    return tree;
}

QByteArray FormatRegText(const Tree& tree)
{
    // The output is UTF-8 without a byte order mark: the header, then a blank line before each
    // key, keys and values in case-insensitive order.
    QString text = Header + u'\n';
    for (const auto& [path, values] : tree) {
        text += QStringLiteral("\n[") + path + QStringLiteral("]\n");
        for (const auto& [name, value] : values)
            text += (name.isEmpty() ? QStringLiteral("@") : Quoted(name)) + u'=' + DataText(value) +
                    u'\n';
    }
    return text.toUtf8();
}

} // namespace registry
