// The user's languages and formats from the POSIX environment.

#include "platform/rtl/Locale.h"

#include "platform/rtl/Environment.h"

#include <QLocale>

UnicodeString UserInterfaceLanguageName()
{
    // A LANGUAGE entry is a locale name too ("pt_BR", "sr@latin").
    const QString first =
        BareLocaleName(GetEnvironmentVariable(QStringLiteral("LANGUAGE")).section(u':', 0, 0));
    if (!first.isEmpty())
        return WindowsLocaleName(first);
    return WindowsLocaleName(PosixLocaleName("LC_MESSAGES"));
}

UnicodeString UserDefaultLocaleName()
{
    return WindowsLocaleName(PosixLocaleName("LC_NUMERIC"));
}

int CompareTextIgnoringCase(const UnicodeString& a, const UnicodeString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

UnicodeString LowerCaseText(const UnicodeString& text)
{
    return text.toLower();
}

UnicodeString UserIntlCurrencySymbol()
{
    const QString name = PosixLocaleName("LC_MONETARY");
    return name.isEmpty() ? QString() : QLocale(name).currencySymbol(QLocale::CurrencyIsoCode);
}
