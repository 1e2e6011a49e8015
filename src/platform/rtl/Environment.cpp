#include "platform/rtl/Environment.h"

#include <cstdlib>

UnicodeString GetEnvironmentVariable(const UnicodeString& name)
{
    const char* value = std::getenv(name.toLocal8Bit().constData());
    return value ? QString::fromLocal8Bit(value) : QString();
}

UnicodeString PosixLocaleName(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        QString name = QString::fromLatin1(value);
        for (QChar mark : {QLatin1Char('.'), QLatin1Char('@')}) {
            const qsizetype cut = name.indexOf(mark);
            if (cut >= 0)
                name.truncate(cut);
        }
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return QString();
        return name;
    }
    return QString();
}

UnicodeString WindowsLocaleName(const UnicodeString& posixName)
{
    QString name = posixName;
    name.replace(QLatin1Char('_'), QLatin1Char('-'));
    return name;
}
