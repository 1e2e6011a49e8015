// Registration of the designed fonts with Qt.

#include "platform/vcl/DesignFonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

namespace {

// The entry of a table in a TrueType font file's table directory, or -1.
qsizetype TableEntry(const QByteArray& font, const char* tag)
{
    if (font.size() < 12)
        return -1;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (entry + 16 > font.size())
            return -1;
        if (font.mid(entry, 4) == tag)
            return entry;
    }
    return -1;
}

// Wine's Tahoma lays its lines out smaller than Windows lays out Tahoma:
// its bitmap strikes and its typographic metrics give a line of Tahoma -11
// 10 or 11 pixels, Windows 13 (its ascent and descent for Windows). The
// copy registered here hides the strikes and carries the Windows metrics
// as its typographic ones.
QByteArray WithWindowsLineMetrics(QByteArray font)
{
    for (const char* strikes : {"EBLC", "EBDT"})
        if (const qsizetype entry = TableEntry(font, strikes); entry >= 0)
            font[entry] = 'x'; // a table no font engine reads
    const qsizetype entry = TableEntry(font, "OS/2");
    if (entry < 0)
        return font;
    const qsizetype os2 = qFromBigEndian<quint32>(font.constData() + entry + 8);
    if (os2 + 78 > font.size())
        return font;
    char* table = font.data() + os2;
    const quint16 winAscent = qFromBigEndian<quint16>(table + 74);
    const quint16 winDescent = qFromBigEndian<quint16>(table + 76);
    qToBigEndian<qint16>(qint16(winAscent), table + 68);   // sTypoAscender
    qToBigEndian<qint16>(qint16(-winDescent), table + 70); // sTypoDescender
    qToBigEndian<qint16>(0, table + 72);                   // sTypoLineGap
    return font;
}

} // namespace

bool RegisterDesignFonts(const UnicodeString& folder)
{
    if (QFontDatabase::hasFamily("Tahoma"))
        return true;
    for (const char* name : {"tahoma.ttf", "tahomabd.ttf"}) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            QFontDatabase::addApplicationFontFromData(WithWindowsLineMetrics(file.readAll()));
    }
    return QFontDatabase::hasFamily("Tahoma");
}
