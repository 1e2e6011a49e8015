// The language table, the choice of the interface language and its saving.

#include "i18n/Languages.h"
#include "i18n/UiStrings.h"
#include "platform/registry/Registry.h"
#include "support/TestEnvironment.h"
#include "support/TestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// This is the key under which the interface language is stored as the string value "Language".
const QString ProgramKey = "\\Software\\Zentavo";

// Writes any string as the language, bypassing SaveLanguage so that unknown or badly formed codes
// can be stored. On failure the ASSERT ends only this helper.
void SaveRaw(const QString& value)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ProgramKey, true));
    reg.WriteString("Language", value);
}

// EXPECT is used here instead of ASSERT because ASSERT can only appear in functions that return
// void.
QString RawLanguage()
{
    TRegistry reg;
    EXPECT_TRUE(reg.OpenKeyReadOnly(ProgramKey));
    EXPECT_TRUE(reg.ValueExists("Language"));
    return reg.ReadString("Language");
}

} // namespace

TEST(Languages, TableHoldsTheSixteenLanguagesInOrder)
{
    const struct {
        const char* code;
        const char* name;
        const char* locale;
    } rows[] = {
        {"en", "English", "en"},
        {"ru", "Русский", "ru"},
        {"de", "Deutsch", "de"},
        {"es", "Español", "es"},
        {"zh", "中文", "zh"},
        {"ja", "日本語", "ja"},
        {"ko", "한국어", "ko"},
        {"ar", "العربية", "ar"},
        {"tr", "Türkçe", "tr"},
        {"fa", "فارسی", "fa"},
        {"pt-br", "Português (BR)", "pt_BR"},
        {"fr", "Français", "fr"},
        {"it", "Italiano", "it"},
        {"pl", "Polski", "pl"},
        {"vi", "Tiếng Việt", "vi"},
        {"id", "Bahasa Indonesia", "id"},
    };
    // The loop below assumes exactly 16 rows, so a wrong count stops the test.
    ASSERT_EQ(LanguageCount(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(QString::fromUtf16(LanguageCode(i)), rows[i].code);
        EXPECT_EQ(QString::fromUtf16(LanguageName(i)), QString::fromUtf8(rows[i].name));
        EXPECT_STREQ(LanguageLocale(i), rows[i].locale);
        // Only Arabic (7) and Persian (9) are right-to-left.
        EXPECT_EQ(LanguageTable[i].RightToLeft, i == 7 || i == 9) << i;
        // Each row's texts are the matching row of UiStrings, so the language index and the text
        // row stay aligned.
        EXPECT_EQ(LanguageTable[i].Texts, UiStrings[i]);
        EXPECT_EQ(LanguageCode(i), LanguageTable[i].Code);
    }
    // Indexes outside the table, such as -1 and 16, report left-to-right.
    for (int i : {-1, 0, 6, 7, 8, 9, 10, 15, 16})
        EXPECT_EQ(IsRightToLeft(i), i == 7 || i == 9) << i;
}

TEST(Languages, FindLanguageComparesWholeCodesIgnoringCase)
{
    // Codes are matched whole, ignoring case. A prefix ("pt"), a longer tag ("en-US"), a leading
    // space or an empty string all give -1.
    const std::pair<const char*, int> cases[] = {
        {"pt-br", 10}, {"PT-BR", 10}, {"Pt-Br", 10}, {"DE", 2},  {"id", 15},
        {"pt", -1},    {"en-US", -1}, {" en", -1},   {"xx", -1}, {"", -1},
    };
    for (const auto& [code, index] : cases)
        EXPECT_EQ(FindLanguage(code), index) << code;
}

TEST(Languages, MatchLocaleNameCutsAtTheFirstHyphenAndKnowsTwoAliases)
{
    // Only the part before the first hyphen is looked up, so zh-TW and pt-PT reach the table
    // codes. "pt" maps to pt-br and "in" maps to id. An underscore is not a cut point, and a
    // leading hyphen leaves nothing to match.
    const std::pair<const char16_t*, int> cases[] = {
        {u"en-US", 0},  {u"pt-BR", 10}, {u"pt-PT", 10}, {u"PT-pt", 10}, {u"zh-TW", 4},
        {u"zh-CN", 4},  {u"fa-IR", 9},  {u"in-ID", 15}, {u"id-ID", 15}, {u"in", 15},
        {u"nb-NO", -1}, {u"-en", -1},   {u"en_US", -1}, {u"pt_BR", -1}, {u"", -1},
    };
    for (const auto& [name, index] : cases)
        EXPECT_EQ(MatchLocaleName(name), index) << QString::fromUtf16(name).toStdString();
}

TEST(Languages, SystemLanguageTriesTheInterfaceLanguageThenTheLocale)
{
    const QString longName = "ru-" + QString(81, 'x'); // 84 units: fits the buffer
    // LANGUAGE is tried first; an unknown or missing value passes on to the locale variables, and
    // with nothing known the result is 0, English. One unit more than the buffer makes LANGUAGE be
    // skipped, so LANG's de_DE decides.
    const struct {
        testenv::LocaleSettings settings;
        int expected;
    } cases[] = {
        {{{"LANGUAGE", "de"}, {"LANG", "ru_RU.UTF-8"}}, 2},
        {{{"LC_MESSAGES", "pt_PT.UTF-8"}, {"LANG", "ru_RU.UTF-8"}}, 10},
        {{{"LANG", "nb_NO.UTF-8"}, {"LC_NUMERIC", "ru_RU.UTF-8"}}, 1},
        {{{"LANGUAGE", "nb"}, {"LANG", "fa_IR"}}, 9},
        {{{"LANG", "nb_NO.UTF-8"}}, 0},
        {{{"LANG", "C"}}, 0},
        {{}, 0},
        {{{"LANGUAGE", longName}, {"LANG", "de_DE"}}, 1},
        {{{"LANGUAGE", longName + "x"}, {"LANG", "de_DE"}}, 2},
    };
    for (const auto& c : cases) {
        testenv::UseLocale(c.settings);
        EXPECT_EQ(SystemLanguage(), c.expected) << c.expected;
    }
}

TEST(Languages, SetCurrentLanguageKeepsTheIndexInTheTable)
{
    // The current language starts at 0. An index outside the table (16 or -1) resets it to 0
    // rather than keeping the previous choice.
    EXPECT_EQ(CurrentLanguage(), 0);
    for (const auto& [set, current] : {std::pair{15, 15}, {16, 0}, {3, 3}, {-1, 0}, {10, 10}}) {
        SetCurrentLanguage(set);
        EXPECT_EQ(CurrentLanguage(), current) << set;
    }
}

TEST(Languages, SavedLanguageReadsTheRegistry)
{
    // With no key yet, the read gives -1 and creates no settings file.
    EXPECT_EQ(SavedLanguage(), -1);
    EXPECT_FALSE(QFile::exists(testenv::SettingsFile()));
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(ProgramKey, true));
    }
    EXPECT_EQ(SavedLanguage(), -1);
    // Stored strings are matched as whole codes in any case. Empty, unknown or space-led values
    // give -1.
    for (const auto& [value, index] :
         {std::pair{"", -1}, {"xx", -1}, {"de", 2}, {"DE", 2}, {"pt-br", 10}, {" de", -1}}) {
        SaveRaw(value);
        EXPECT_EQ(SavedLanguage(), index) << value;
    }
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(ProgramKey, false));
    // Replacing the file by hand stores Language as a DWORD, and the read then throws rather than
    // giving -1.
    WriteFile(testenv::SettingsFile(), "Windows Registry Editor Version 5.00\n"
                                       "[HKEY_CURRENT_USER\\Software\\Zentavo]\n"
                                       "\"Language\"=dword:00000002\n");
    EXPECT_EQ(ErrorOf<ERegistryException>([] { SavedLanguage(); }),
              "Invalid data type for 'Language'");
}

TEST(Languages, SaveLanguageWritesTheCodeOrEmpty)
{
    // Saving -1 writes an empty string rather than deleting the value, and an empty string still
    // reads back as -1.
    SaveLanguage(10);
    EXPECT_EQ(RawLanguage(), "pt-br");
    EXPECT_EQ(SavedLanguage(), 10);
    SaveLanguage(-1);
    EXPECT_EQ(RawLanguage(), "");
    EXPECT_EQ(SavedLanguage(), -1);
}

TEST(Languages, SaveLanguageFailures)
{
    // A store that cannot change: a missing key is not created and nothing
    // is reported; an existing key's write fails with the accessor's error.
    ASSERT_TRUE(QDir().mkpath(testenv::SettingsFile() + ".lock"));
    SaveLanguage(2);
    EXPECT_FALSE(QFile::exists(testenv::SettingsFile()));

    // Without the blocking directory the save succeeds and creates the key. Any lock file left
    // behind is then removed so the directory can be made again at that path.
    QDir().rmdir(testenv::SettingsFile() + ".lock");
    SaveLanguage(2);
    QFile::remove(testenv::SettingsFile() + ".lock");
    ASSERT_TRUE(QDir().mkpath(testenv::SettingsFile() + ".lock"));
    EXPECT_EQ(ErrorOf<ERegistryException>([] { SaveLanguage(3); }),
              "Failed to set data for 'Language'");
    // The earlier value 2 survives the failed write of 3.
    EXPECT_EQ(SavedLanguage(), 2);
}

TEST(Languages, ASettingsFolderThatCannotBeOpenedSavesAndGivesNoLanguage)
{
    const QString folder = QFileInfo(testenv::SettingsFile()).path();
    // First the settings folder, then its parent, is a plain file. Nothing is saved or read, and
    // the file's contents stay untouched.
    for (const QString& plainFile : {folder, QFileInfo(folder).path()}) {
        QDir(testenv::Root() + "/config").removeRecursively();
        WriteFile(plainFile, "plain");
        EXPECT_EQ(SavedLanguage(), -1) << plainFile.toStdString();
        SaveLanguage(2);
        EXPECT_EQ(SavedLanguage(), -1) << plainFile.toStdString();
        EXPECT_EQ(ReadFile(plainFile), "plain");
        QFile::remove(plainFile);
    }
}
