// The language table, the choice of the interface language and the current
// language.

#include "i18n/Languages.h"
#include "i18n/ProgramKey.h"
#include "i18n/QtTranslations.h"

#include "i18n/UiStrings.h"
#include "platform/registry/Registry.h"
#include "platform/rtl/Locale.h"

#include <algorithm>
#include <iterator>

const LanguageRow LanguageTable[16] = {
    {u"en", u"English", "en", false, UiStrings[0]},
    {u"ru", u"Русский", "ru", false, UiStrings[1]},
    {u"de", u"Deutsch", "de", false, UiStrings[2]},
    {u"es", u"Español", "es", false, UiStrings[3]},
    {u"zh", u"中文", "zh", false, UiStrings[4]},
    {u"ja", u"日本語", "ja", false, UiStrings[5]},
    {u"ko", u"한국어", "ko", false, UiStrings[6]},
    {u"ar", u"العربية", "ar", true, UiStrings[7]},
    {u"tr", u"Türkçe", "tr", false, UiStrings[8]},
    {u"fa", u"فارسی", "fa", true, UiStrings[9]},
    {u"pt-br", u"Português (BR)", "pt_BR", false, UiStrings[10]},
    {u"fr", u"Français", "fr", false, UiStrings[11]},
    {u"it", u"Italiano", "it", false, UiStrings[12]},
    {u"pl", u"Polski", "pl", false, UiStrings[13]},
    {u"vi", u"Tiếng Việt", "vi", false, UiStrings[14]},
    {u"id", u"Bahasa Indonesia", "id", false, UiStrings[15]},
};

namespace {

const QString LanguageValue = QStringLiteral("Language");

// The size of the system's locale-name buffers, its null included.
constexpr int LocaleNameBufferSize = 85;

int g_currentLanguage = 0;

// Puts name and a null into buffer as the system's locale-name calls do:
// returns the units written, the null included; 0, writing nothing, when
// there is no name or it does not fit.
int CopyLocaleName(const UnicodeString& name, char16_t* buffer, int size)
{
    if (name.isEmpty() || name.size() >= size)
        return 0;
    std::copy_n(name.utf16(), name.size(), buffer);
    buffer[name.size()] = u'\0';
    return int(name.size()) + 1;
}

} // namespace

int LanguageCount()
{
    return int(std::size(LanguageTable));
}

const char16_t* LanguageCode(int i)
{
    return LanguageTable[i].Code;
}

const char16_t* LanguageName(int i)
{
    return LanguageTable[i].NativeName;
}

const char* LanguageLocale(int i)
{
    return LanguageTable[i].IcuLocale;
}

bool IsRightToLeft(int i)
{
    return i >= 0 && i < LanguageCount() && LanguageTable[i].RightToLeft;
}

int FindLanguage(const UnicodeString& code)
{
    if (code.isEmpty())
        return -1;
    for (int i = 0; i < LanguageCount(); ++i)
        if (CompareTextIgnoringCase(code, QString::fromUtf16(LanguageTable[i].Code)) == 0)
            return i;
    return -1;
}

// The name is lower-cased and cut before its first "-" ("pt_BR" has none and
// stays whole); then "pt" stands for "pt-br" and "in", the old code of
// Indonesian, for "id".
int MatchLocaleName(const char16_t* name)
{
    if (!name)
        return -1;
    QString code = LowerCaseText(QString::fromUtf16(name));
    const qsizetype hyphen = code.indexOf(u'-');
    if (hyphen >= 0)
        code.truncate(hyphen);
    if (code == u"pt")
        code = QStringLiteral("pt-br");
    if (code == u"in")
        code = QStringLiteral("id");
    return FindLanguage(code);
}

int SystemLanguage()
{
    char16_t buffer[LocaleNameBufferSize] = {};
    const auto match = [&](const UnicodeString& name) {
        return CopyLocaleName(name, buffer, LocaleNameBufferSize) > 0 ? MatchLocaleName(buffer)
                                                                      : -1;
    };
    int i = match(UserInterfaceLanguageName());
    if (i < 0)
        i = match(UserDefaultLocaleName());
    return i < 0 ? 0 : i;
}

int SavedLanguage()
{
    TRegistry registry(KEY_READ);
    registry.RootKey = HKEY_CURRENT_USER;
    if (!registry.OpenKeyReadOnly(ProgramRegistryKey) || !registry.ValueExists(LanguageValue))
        return -1;
    return FindLanguage(registry.ReadString(LanguageValue));
}

void SaveLanguage(int i)
{
    TRegistry registry;
    registry.RootKey = HKEY_CURRENT_USER;
    if (!registry.OpenKey(ProgramRegistryKey, true))
        return;
    registry.WriteString(LanguageValue, i < 0 ? QString() : QString::fromUtf16(LanguageCode(i)));
}

int CurrentLanguage()
{
    return g_currentLanguage;
}

void SetCurrentLanguage(int i)
{
    g_currentLanguage = i >= 0 && i < LanguageCount() ? i : 0;
    UseQtTranslations(g_currentLanguage);
}
