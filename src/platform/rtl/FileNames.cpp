// Names that decode exactly, and how the others are shown in a message.

#include "platform/rtl/FileNames.h"

#include "platform/rtl/Exception.h"

#include <QFile>

namespace {

// The length of the UTF-8 sequence that lead begins; 1 for a byte that
// begins none.
qsizetype SequenceLength(unsigned char lead)
{
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// bytes as text: each sequence that decodes exactly as itself, every other
// byte as \xHH.
QString Shown(const QByteArray& bytes)
{
    QString shown;
    for (qsizetype i = 0; i < bytes.size();) {
        const QByteArray piece = bytes.mid(i, SequenceLength(uchar(bytes[i])));
        if (DecodesExactly(piece)) {
            shown += QFile::decodeName(piece);
            i += piece.size();
        } else {
            shown += QString::asprintf("\\x%02X", uchar(bytes[i]));
            ++i;
        }
    }
    return shown;
}

} // namespace

bool DecodesExactly(const QByteArray& bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

UnicodeString ExactName(const QByteArray& bytes, const UnicodeString& described)
{
    if (!DecodesExactly(bytes))
        throw Exception(described.arg("\"" + Shown(bytes) + "\"") +
                        " cannot be used: its name is not valid UTF-8.");
    return QFile::decodeName(bytes);
}
