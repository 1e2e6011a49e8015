// Environment variables and the POSIX locale names.

#include "platform/rtl/Environment.h"

#include <QFile>

#include <cstdlib>

UnicodeString GetEnvironmentVariable(const UnicodeString& name)
{
    // The name is encoded in the local 8-bit encoding; an unset variable gives a null string.
    const char* value = std::getenv(name.toLocal8Bit().constData());
    return value ? QString::fromLocal8Bit(value) : QString();
}

QByteArray GetEnvironmentBytes(const char* name)
{
    const char* value = std::getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

QList<QByteArray> ProcessArgumentBytes()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray all = file.readAll();
    // The file ends each argument with a NUL, so the last one is dropped before splitting:
    // "prog\0-v\0" gives "prog" and "-v", while empty arguments inside stay.
    if (all.endsWith('\0'))
        all.chop(1);
    return all.split('\0');
}

UnicodeString PosixLocaleName(const char* category)
{
    // The first variable that is set and non-empty wins, so an empty LC_ALL falls through to the
    // category's own variable.
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        return BareLocaleName(QString::fromLatin1(value));
    }
    return QString();
}

UnicodeString BareLocaleName(const UnicodeString& name)
{
    QString bare = name;
    // For "de_DE@euro" no dot is found, and the at sign cuts it to "de_DE".
    for (QChar mark : {QLatin1Char('.'), QLatin1Char('@')}) {
        const qsizetype cut = bare.indexOf(mark);
        if (cut >= 0)
            bare.truncate(cut);
    }
    if (bare == QLatin1String("C") || bare == QLatin1String("POSIX"))
        return QString();
    return bare;
}

UnicodeString WindowsLocaleName(const UnicodeString& posixName)
{
    QString name = posixName;
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    return name;
}
