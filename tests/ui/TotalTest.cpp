// The total on the window: the grid's rows totalled into FTotal and the
// display, the display's layout, and the display following the typing key
// by key. The number rules and the dash rule are the core's (core/TotalTest).

#include "support/MainWindowFixture.h"

#include "platform/vcl/JvSegmentedLEDDisplay.h"

using namespace Qt::StringLiterals;

namespace {

class Total : public StartedMainWindow {
protected:
    QString Shown() const { return form->JvSegmentedLEDDisplay1->Text(); }
};

} // namespace

// The core totals the grid's rows: a count outside the range stores no
// total, after one that had a total, and the display shows dashes.
TEST_F(Total, RecalcTotalPutsTheGridsTotalOnTheDisplay)
{
    SetGrid({{u"5000"_s, u"2"_s}, {u"1000"_s, u"3"_s}});
    form->RecalcTotal();
    EXPECT_EQ(form->FTotal.Value, 130000000);
    EXPECT_EQ(Shown(), u"13000"_s);

    SetGrid({{u"922337203685477.5807"_s, u"1"_s}, {u"0.0001"_s, u"1"_s}});
    form->RecalcTotal();
    EXPECT_EQ(form->FTotal, Currency{});
    EXPECT_EQ(Shown(), u"----------"_s);
}

// The display shows dashes for a total too long for its digits, while
// FTotal keeps the exact total.
TEST_F(Total, SetTotalKeepsTheTotalAndShowsItsTextOnTheDigitsTheDisplayHas)
{
    TJvSegmentedLEDDisplay* display = form->JvSegmentedLEDDisplay1;
    while (display->Digits.Count() > 6)
        display->Digits.Delete(0);
    form->SetTotal(Currency{12345670000});
    EXPECT_EQ(form->FTotal.Value, 12345670000);
    EXPECT_EQ(Shown(), u"------"_s);
    form->SetTotal(Currency{1234560000});
    EXPECT_EQ(Shown(), u"123456"_s);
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
