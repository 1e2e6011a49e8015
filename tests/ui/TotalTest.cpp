// The total of the counting grid and its display: the number rules as
// tables, the range limits, the display's text and its dash rule, the
// display's layout, and the display following the typing key by key.

#include "support/MainWindowFixture.h"

#include "platform/vcl/JvSegmentedLEDDisplay.h"

#include <cstdint>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

class Total : public StartedMainWindow {
protected:
    QString Shown() const { return form->JvSegmentedLEDDisplay1->Text(); }
};

constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Min = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST_F(Total, IsTheExactSumOfQuantityTimesDenomination)
{
    const struct {
        const char* numeric; // LC_NUMERIC
        std::vector<std::pair<QString, QString>> rows;
        std::int64_t total; // ten-thousandths
        QString shown;
    } cases[] = {
        {"en_US", {}, 0, u"0"_s},
        {"en_US", {{u"5000"_s, u"2"_s}, {u"1000"_s, u"3"_s}}, 130000000, u"13000"_s},
        {"en_US", {{u"100"_s, u""_s}, {u""_s, u"5"_s}, {u"50"_s, u"1 "_s}}, 0, u"0"_s},
        {"en_US", {{u"100"_s, u"-2"_s}}, -2000000, u"-200"_s},
        {"en_US",
         {{u" 20 "_s, u" +3"_s}, {u"1e1"_s, u"$A"_s}, {u"1"_s, u"0x10"_s}},
         1760000,
         u"176"_s},
        {"en_US", {{u"0.5"_s, u"1"_s}}, 5000, u"0.5"_s},
        {"en_US", {{u"0,5"_s, u"1"_s}, {u"1,000"_s, u"1"_s}, {u"\t5"_s, u"1"_s}}, 0, u"0"_s},
        {"de_DE", {{u"0,5"_s, u"3"_s}}, 15000, u"1,5"_s},
        {"de_DE", {{u"0.5"_s, u"3"_s}}, 0, u"0"_s},
        {"ar_SA", {{u"2\u066B5"_s, u"1"_s}, {u"0.5"_s, u"1"_s}}, 25000, u"2\u066B5"_s},
        {"en_US", {{u"0.00015"_s, u"1"_s}}, 2, u"0.0002"_s},
        {"en_US", {{u"0.00025"_s, u"1"_s}}, 2, u"0.0002"_s},
        {"en_US", {{u"0.00025"_s, u"3"_s}}, 6, u"0.0006"_s},
        {"en_US", {{u"1"_s, u"2147483647"_s}}, 21474836470000, u"2147483647"_s},
        {"en_US", {{u"1"_s, u"2147483648"_s}, {u"1"_s, u"-2147483649"_s}}, 0, u"0"_s},
        {"en_US", {{u"1"_s, u"-2147483648"_s}}, -21474836480000, u"----------"_s},
        // The range limits, and a sum that leaves the range on its way only.
        {"en_US", {{u"922337203685477.5807"_s, u"1"_s}}, Max, u"----------"_s},
        {"en_US", {{u"-922337203685477.5808"_s, u"1"_s}}, Min, u"----------"_s},
        {"en_US",
         {{u"922337203685477.5807"_s, u"-1"_s}, {u"0.0001"_s, u"-1"_s}},
         Min,
         u"----------"_s},
        {"en_US", {{u"922337203685477.5808"_s, u"1"_s}}, 0, u"0"_s},
        {"en_US",
         {{u"500000000000000"_s, u"1"_s},
          {u"500000000000000"_s, u"1"_s},
          {u"500000000000000"_s, u"-1"_s}},
         5000000000000000000,
         u"----------"_s},
        {"en_US",
         {{u"-500000000000000"_s, u"1"_s},
          {u"-500000000000000"_s, u"1"_s},
          {u"500000000000000"_s, u"1"_s}},
         -5000000000000000000,
         u"----------"_s},
    };
    for (const auto& c : cases) {
        testenv::SetEnv("LC_NUMERIC", QString(c.numeric) + ".UTF-8");
        SetGrid(c.rows);
        form->RecalcTotal();
        EXPECT_EQ(form->FTotal.Value, c.total) << c.numeric << " " << c.shown.toStdString();
        EXPECT_EQ(Shown(), c.shown) << c.numeric;
    }
}

// Outside the range there is no total: nothing to store, dashes shown.
TEST_F(Total, OutsideTheRangeIsZeroWithDashes)
{
    const std::vector<std::pair<QString, QString>> counts[] = {
        {{u"922337203685477.5807"_s, u"1"_s}, {u"0.0001"_s, u"1"_s}},
        {{u"-922337203685477.5808"_s, u"1"_s}, {u"0.0001"_s, u"-1"_s}},
        {{u"922337203685477"_s, u"2147483647"_s}},
        {{u"500000000000000"_s, u"2"_s}},
        // A product outside the range gives no total, even when the sum
        // of all products would lie within it.
        {{u"922337203685477"_s, u"2147483647"_s},
         {u"922337203685477"_s, u"-2147483647"_s},
         {u"0.05"_s, u"1"_s}},
    };
    for (const auto& rows : counts) {
        SetGrid({{u"1"_s, u"1"_s}});
        form->RecalcTotal();
        SetGrid(rows);
        form->RecalcTotal();
        EXPECT_EQ(form->FTotal, Currency{}) << rows[0].first.toStdString();
        EXPECT_EQ(Shown(), u"----------"_s);
    }
}

TEST_F(Total, DisplayShowsTheTextOrADashOnEveryDigitItHas)
{
    const struct {
        std::int64_t total; // ten-thousandths
        int digits;
        QString shown;
    } cases[] = {
        {0, 10, u"0"_s},
        {125000000, 10, u"12500"_s},
        {500, 10, u"0.05"_s},
        {-35000, 10, u"-3.5"_s},
        {99999999990000, 10, u"9999999999"_s},
        {100000000000000, 10, u"----------"_s},
        {123456782500, 10, u"----------"_s},
        {-10000000000000, 10, u"----------"_s},
        {1234560000, 6, u"123456"_s},
        {12345670000, 6, u"------"_s},
        {-12345, 6, u"------"_s},
        {100000000000000, 12, u"10000000000"_s},
    };
    TJvSegmentedLEDDisplay* display = form->JvSegmentedLEDDisplay1;
    for (const auto& c : cases) {
        while (display->Digits.Count() < c.digits)
            display->Digits.Add();
        while (display->Digits.Count() > c.digits)
            display->Digits.Delete(0);
        form->SetTotal(Currency{c.total});
        EXPECT_EQ(form->FTotal.Value, c.total);
        EXPECT_EQ(Shown(), c.shown) << c.total;
    }
}

TEST_F(Total, DisplayHasTenDigitsFromTheStart)
{
    TJvSegmentedLEDDisplay* display = form->JvSegmentedLEDDisplay1;
    EXPECT_EQ(display->Digits.Count(), 10);
    EXPECT_EQ(display->DigitWidth(), 46);
    EXPECT_EQ(display->DigitSpacing(), 6);
    EXPECT_EQ(display->Left(), 264);
    EXPECT_EQ(display->Width(), 514);
    EXPECT_EQ(Shown(), u"0"_s);
    for (int i = 0; i < 3; ++i)
        display->Digits.Add();
    form->ApplyDisplayLayout();
    EXPECT_EQ(display->Digits.Count(), 10);
    EXPECT_EQ(display->Width(), 514);
}

TEST_F(Total, DisplayFollowsTheTypingKeyByKey)
{
    form->Show();
    SetGrid({{u"500"_s, u""_s}, {u"100"_s, u""_s}});
    TAdvStringGrid* grid = form->AdvStringGrid1;
    grid->SetRow(1);
    grid->SetCol(1);
    grid->Table()->setFocus();
    const struct {
        int key;
        QString text;
        QString shown;
    } keys[] = {
        {Qt::Key_1, u"1"_s, u"500"_s},
        {Qt::Key_2, u"2"_s, u"6000"_s},
        {Qt::Key_Backspace, u""_s, u"500"_s},
        {Qt::Key_Down, u""_s, u"500"_s},
        {Qt::Key_3, u"3"_s, u"800"_s},
        {Qt::Key_Minus, u"-"_s, u"800"_s}, // a sign after a digit: refused
        {Qt::Key_Escape, u""_s, u"500"_s},
    };
    for (const auto& k : keys) {
        GridKey(k.key, k.text);
        EXPECT_EQ(Shown(), k.shown) << k.key;
    }
    // A navigation key recomputes too.
    grid->SetCell(1, 2, u"4"_s);
    GridKey(Qt::Key_Up);
    EXPECT_EQ(Shown(), u"900"_s);
    EXPECT_EQ(form->FTotal.Value, 9000000);
}
