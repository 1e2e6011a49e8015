// Qt's own texts follow the interface language: the buttons of questions
// and the labels of the file dialogs, in every language that Qt translates,
// and back to English with English.

#include "i18n/QtTranslations.h"
#include "i18n/Languages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

QString QtText(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

TEST(QtTranslations, QtsOwnTextsFollowTheCurrentLanguage)
{
    // The languages Qt has no translation of keep its English texts.
    const std::pair<const char*, const char*> yes[] = {
        {"en", "&Yes"},   {"ru", "&Да"},      {"de", "&Ja"},     {"es", "&Sí"},
        {"zh", "是(&Y)"}, {"ja", "はい(&Y)"}, {"ko", "예(&Y)"},  {"ar", "&نعم"},
        {"tr", "&Evet"},  {"fa", "&بله"},     {"pt-br", "&Sim"}, {"fr", "&Oui"},
        {"it", "&Sì"},    {"pl", "&Tak"},     {"vi", "&Yes"},    {"id", "&Yes"},
    };
    for (const auto& [code, expected] : yes) {
        SCOPED_TRACE(code);
        const int language = FindLanguage(code);
        ASSERT_GE(language, 0);
        SetCurrentLanguage(language);
        EXPECT_EQ(QtText("QPlatformTheme", "&Yes"), QString::fromUtf8(expected));
        const bool found = QString(code) != "vi" && QString(code) != "id";
        EXPECT_EQ(QtText("QFileDialog", "File &name:") != "File &name:",
                  found && QString(code) != "en");
        EXPECT_EQ(UseQtTranslations(language), found);
    }
    SetCurrentLanguage(FindLanguage("de"));
    SetCurrentLanguage(0);
    EXPECT_EQ(QtText("QPlatformTheme", "&Yes"), "&Yes");
}
