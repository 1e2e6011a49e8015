// The interface texts: their form, the invisible characters and the
// punctuation of each script, and LangText following the current language.

#include "i18n/UiStrings.h"
#include "i18n/Languages.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kEllipsis = 0x2026;
constexpr char16_t kNoBreakSpace = 0x00A0;
constexpr char16_t kZeroWidthNonJoiner = 0x200C;

// Returns text n of language row, read from the UTF-16 table.
QString Text(int row, int n)
{
    return QString::fromUtf16(UiStrings[row][n]);
}

// Characters that show nothing or look like a blank.
bool IsInvisible(QChar c)
{
    // Format characters such as the zero-width non-joiner count as invisible, and so does every
    // space separator except the plain space, such as the no-break space.
    return c.category() == QChar::Other_Format ||
           (c.category() == QChar::Separator_Space && c != u' ');
}

} // namespace

TEST(UiStrings, EveryTextIsOneTrimmedLine)
{
    // There is one row per language, 16 in all. Each text must be non-empty, on one line, free of
    // blanks and invisible characters at both ends, and must use the ellipsis character instead of
    // three dots.
    for (int row = 0; row < 16; ++row) {
        for (int n = 0; n < UiStringCount; ++n) {
            const QString text = Text(row, n);
            SCOPED_TRACE(testing::Message() << "row " << row << " text " << n);
            ASSERT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.front().isSpace() || IsInvisible(text.front()));
            EXPECT_FALSE(text.back().isSpace() || IsInvisible(text.back()));
            for (QChar c : text)
                EXPECT_FALSE(c == u'\n' || c == u'\r' || c.category() == QChar::Separator_Line ||
                             c.category() == QChar::Separator_Paragraph);
            EXPECT_FALSE(text.contains(u"..."));
        }
        // Texts 14 and 16 are the same in every language, and texts 2 and 3 end in the only
        // ellipsis they hold.
        EXPECT_EQ(Text(row, 14), Text(row, 16));
        for (int n : {2, 3}) {
            EXPECT_TRUE(Text(row, n).endsWith(kEllipsis)) << row << " " << n;
            EXPECT_EQ(Text(row, n).count(kEllipsis), 1);
        }
    }
    // In Russian (row 1), texts 8 and 17 also coincide.
    EXPECT_EQ(Text(1, 8), Text(1, 17));
}

// Only the French texts before "?" or ":" and the Persian compounds hold an
// invisible character, each exactly where it belongs.
TEST(UiStrings, InvisibleCharactersStandWhereTheyBelong)
{
    // Keys are (row, text), and values are the pieces the text splits into at its separator. Row
    // 11 is French and row 9 is Persian.
    const std::map<std::pair<int, int>, std::vector<const char16_t*>> expected = {
        {{11, 28}, {u"Voulez-vous vraiment supprimer cet enregistrement", u"?"}},
        {{11, 29}, {u"Voulez-vous vraiment tout effacer", u"?"}},
        {{11, 31}, {u"Enregistré", u":"}},
        {{11, 34}, {u"Version", u":"}},
        {{11, 38},
         {u"Les données actuelles seront remplacées par celles de la sauvegarde. Continuer", u"?"}},
        {{9, 2}, {u"پشتیبان", u"گیری…"}},
        {{9, 25}, {u"نرم", u"افزارهای حسابداری"}},
        {{9, 28}, {u"آیا مطمئنید که می", u"خواهید این رکورد را حذف کنید؟"}},
        {{9, 29}, {u"آیا مطمئنید که می", u"خواهید همه چیز را پاک کنید؟"}},
        {{9, 38},
         {u"داده", u"های فعلی با داده", u"های نسخهٔ پشتیبان جایگزین می", u"شوند. ادامه می",
          u"دهید؟"}},
        {{9, 39}, {u"داده", u"ها بازیابی شدند."}},
    };
    for (int row = 0; row < 16; ++row) {
        for (int n = 0; n < UiStringCount; ++n) {
            const QString text = Text(row, n);
            const auto it = expected.find({row, n});
            SCOPED_TRACE(testing::Message() << "row " << row << " text " << n);
            // Any text not listed must hold no invisible character at all.
            if (it == expected.end()) {
                EXPECT_FALSE(std::any_of(text.begin(), text.end(), IsInvisible));
                continue;
            }
            // French puts a no-break space before "?" and ":"; Persian joins its compounds with a
            // zero-width non-joiner.
            const QChar separator = row == 11 ? kNoBreakSpace : kZeroWidthNonJoiner;
            QStringList pieces;
            for (const char16_t* piece : it->second)
                pieces << QString::fromUtf16(piece);
            EXPECT_EQ(text.split(separator), pieces);
            // Counting every invisible character, not just the separator, rules out a second kind
            // hidden in the same text. There must be exactly pieces.size() - 1 of them.
            EXPECT_EQ(std::count_if(text.begin(), text.end(), IsInvisible), pieces.size() - 1);
        }
    }
}

TEST(UiStrings, PunctuationOfEachScript)
{
    // Each case pins the last character of one text, or the first when last is false. Spanish row
    // 3 checks an opening mark at the start of one text and a plain one at the end of another.
    struct Case {
        int row;
        int n;
        char16_t c;
        bool last; // else first
    } cases[] = {
        {4, 28, 0xFF1F, true},  {4, 31, 0xFF1A, true}, {4, 26, 0x3002, true}, {5, 28, 0xFF1F, true},
        {5, 34, 0xFF1A, true},  {5, 39, 0x3002, true}, {7, 28, 0x061F, true}, {9, 29, 0x061F, true},
        {3, 28, 0x00BF, false}, {3, 38, 0x003F, true},
    };
    for (const Case& c : cases) {
        const QString text = Text(c.row, c.n);
        EXPECT_EQ(c.last ? text.back() : text.front(), QChar(c.c)) << c.row << " " << c.n;
    }
    // Text 10 is one special character in Russian and "N°" in French.
    EXPECT_EQ(Text(1, 10), QString(QChar(0x2116)));
    EXPECT_EQ(Text(11, 10), QString::fromUtf16(u"N°"));
}

TEST(LangTextTest, GivesTheCurrentLanguageAtEachCall)
{
    ASSERT_EQ(CurrentLanguage(), 0);
    // The string held in before keeps its English value after the language switch.
    const QString before = LangText(27);
    EXPECT_EQ(before, "Attention");
    EXPECT_EQ(LangText(2), u"Back up…");
    // The ellipsis is one UTF-16 unit, so "Back up…" is 8 long.
    EXPECT_EQ(LangText(2).size(), 8);
    SetCurrentLanguage(1);
    EXPECT_EQ(LangText(27), u"Внимание");
    EXPECT_EQ(before, "Attention");
    SetCurrentLanguage(11);
    // French puts a no-break space before the colon, which gives 9 units.
    EXPECT_EQ(LangText(34), u"Version\u00A0:");
    EXPECT_EQ(LangText(34).size(), 9);
    SetCurrentLanguage(15);
    // Row 15 is Indonesian.
    EXPECT_EQ(LangText(40), "Kesalahan");
}
