// The edit fields: the combo box's search and change events, the plus
// button, the money field's calculator, and right-to-left texts.

#include "platform/rtl/Exception.h"
#include "platform/vcl/AdvDateTimePicker.h"
#include "platform/vcl/AdvMoneyEdit.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"
#include "support/TestEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Holds a combo box with four items and records the ItemIndex seen inside each OnChange, so each
// test starts from a fresh box with no selection and an empty change list.
struct Box {
    TDBComboBoxEh box{nullptr};
    std::vector<int> changes; // ItemIndex at each OnChange
    Box()
    {
        for (const char* item : {"EUR — Euro", "USD — US Dollar", "usd", "Rubel"})
            box.Items.Add(QString::fromUtf8(item));
        // The handler reads ItemIndex when the event fires, so the recorded values show which item
        // the box had already taken at that moment.
        box.OnChange = [this](TObject*) { changes.push_back(box.ItemIndex()); };
    }
    // Types into the field key by key, "\b" a backspace.
    void Type(const QString& keys)
    {
        QLineEdit* line = box.ComboBox()->lineEdit();
        for (QChar c : keys) {
            const bool back = c == '\b';
            // Every character except a backspace is sent as Key_A, with the character only in the
            // event text, so the field gets one key event per character and must read the
            // character from the text.
            QKeyEvent press(QEvent::KeyPress, back ? Qt::Key_Backspace : Qt::Key_A, Qt::NoModifier,
                            back ? QString() : QString(c));
            QApplication::sendEvent(line, &press);
        }
    }
};

} // namespace

// Each case types into a new Box, so no case depends on the one before it.
TEST(ComboBox, TypedTextSelectsTheEntryItMatches)
{
    const struct {
        const char* keys;
        int index;
        const char* text;
    } cases[] = {
        {"usd", 2, "usd"},            // exact, case respected
        {"US", 1, "USD — US Dollar"}, // a beginning, completed
        {"Eu\b", -1, "EU"},           // the completion taken back
        {"USD\b", 2, "USD"},          // then usd is the match, case ignored
        {"rubel", 3, "Rubel"},        // case ignored when nothing else matches
        {"Yen", -1, "Yen"},
    };
    for (const auto& c : cases) {
        Box b;
        b.Type(QString::fromUtf8(c.keys));
        EXPECT_EQ(b.box.ItemIndex(), c.index) << c.keys;
        EXPECT_EQ(b.box.Text(), QString::fromUtf8(c.text)) << c.keys;
        // At least one OnChange must have fired. ASSERT ends the test before back() could run on
        // an empty vector.
        ASSERT_FALSE(b.changes.empty()) << c.keys;
        // The last event must report the final index, not one from a middle step of the typing.
        EXPECT_EQ(b.changes.back(), c.index) << c.keys;
    }
}

TEST(ComboBox, SettingTheIndexChangesTheTextOnce)
{
    Box b;
    EXPECT_EQ(b.box.ItemIndex(), -1);
    b.box.SetItemIndex(1);
    EXPECT_EQ(b.box.Text(), QString::fromUtf8("USD — US Dollar"));
    // Exactly one event, carrying the new index 1.
    EXPECT_EQ(b.changes, std::vector<int>{1});
    b.box.SetItemIndex(1);
    // Setting the index the box already has fires no second event.
    EXPECT_EQ(b.changes.size(), 1u);
    // With four items, 7 is out of range. The box ends up with no selection and an empty text.
    b.box.SetItemIndex(7);
    EXPECT_EQ(b.box.ItemIndex(), -1);
    EXPECT_EQ(b.box.Text(), "");
    b.box.Items.Clear();
    EXPECT_EQ(b.box.Items.Count(), 0);
    EXPECT_EQ(b.box.ItemIndex(), -1);
}

TEST(ComboBox, AChangeEventMayRaise)
{
    Box b;
    b.box.OnChange = [](TObject*) { throw Exception("boom"); };
    // The exception from the handler reaches the caller of SetItemIndex.
    EXPECT_THROW(b.box.SetItemIndex(1), Exception);
    // The index is already 1 when the handler throws, so the new selection is stored before
    // OnChange runs and is not undone by the failure.
    EXPECT_EQ(b.box.ItemIndex(), 1);
}

TEST(ComboBox, PlaceholderAndDropDownRows)
{
    Box b;
    b.box.EmptyDataInfo.SetText("Choose a currency");
    EXPECT_EQ(b.box.ComboBox()->lineEdit()->placeholderText(), "Choose a currency");
    // Seven rows is the drop-down's default. SetRows passes its value on as the combo box's
    // maxVisibleItems.
    EXPECT_EQ(b.box.DropDownBox.Rows(), 7);
    b.box.DropDownBox.SetRows(20);
    EXPECT_EQ(b.box.ComboBox()->maxVisibleItems(), 20);
}

TEST(EditField, PlusButtonRunsItsHandler)
{
    TDBEditEh edit(nullptr);
    edit.EmptyDataInfo.SetText("Currency");
    EXPECT_EQ(edit.LineEdit()->placeholderText(), "Currency");
    int clicks = 0;
    // The handler receives the edit field itself as sender, and handled is false when it is
    // called.
    edit.AddEditButton(TEditButtonStyleEh::ebsPlusEh).OnClick = [&](TObject* sender,
                                                                    bool& handled) {
        EXPECT_EQ(sender, &edit);
        EXPECT_FALSE(handled);
        ++clicks;
    };
    // The plus button is expected to be a QToolButton child of the line edit. The first one found
    // is used.
    auto* button = edit.LineEdit()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(clicks, 1);
    edit.SetEnabled(false);
    // Disabling the field also disables its button.
    EXPECT_FALSE(button->isEnabled());
}

TEST(MoneyEdit, CalculatorWritesItsResult)
{
    // The German locale makes the comma the decimal separator, both in the field's text and on the
    // calculator key.
    testenv::SetEnv("LC_ALL", "de_DE.UTF-8");
    TAdvMoneyEdit money(nullptr);
    money.SetText("0,00");
    money.CalculatorLook.ButtonWidth = 48;
    money.CalculatorLook.ButtonHeight = 48;
    // DropDown opens the calculator as the active popup, which is the only way the test finds it.
    money.DropDown();
    QWidget* calculator = QApplication::activePopupWidget();
    ASSERT_NE(calculator, nullptr);
    // Clicks the first calculator button whose caption matches the key. If no button matches, the
    // test fails and names the key.
    auto press = [&](const QString& key) {
        for (QPushButton* button : calculator->findChildren<QPushButton*>())
            if (button->text() == key)
                return button->click();
        FAIL() << key.toStdString();
    };
    // Traced: 12,5 * 2 = 25, which the field then shows with two decimals as "25,00".
    for (const char* key : {"1", "2", ",", "5", "*", "2", "="})
        press(key);
    EXPECT_EQ(money.Text(), "25,00");
    // The calculator's buttons take the ButtonWidth set before DropDown.
    EXPECT_EQ(calculator->findChildren<QPushButton*>().front()->width(), 48);
}

TEST(EditFields, KeepTheirDesignedAlignmentForRightToLeftTexts)
{
    TDBEditEh edit(nullptr);
    TDBComboBoxEh box(nullptr);
    TAdvMoneyEdit money(nullptr);
    const struct {
        const char* name;
        QLineEdit* line;
        Qt::Alignment designed;
    } fields[] = {
        {"edit", edit.LineEdit(), Qt::AlignLeft},
        {"combo box", box.ComboBox()->lineEdit(), Qt::AlignLeft},
        {"money", money.LineEdit(), Qt::AlignRight},
    };
    for (const auto& field : fields) {
        SCOPED_TRACE(field.name);
        // An empty text and two right-to-left texts. The placeholder is right-to-left too, so
        // neither text nor placeholder may flip the field.
        for (const char16_t* text : {u"", u"\u0645\u0631\u062D\u0628\u0627", u"\u06F2\u06F5"}) {
            field.line->setText(QString::fromUtf16(text));
            field.line->setPlaceholderText(QString::fromUtf16(u"\u0627\u0631\u0632"));
            // The field keeps a left-to-right layout whatever text it holds.
            EXPECT_EQ(field.line->layoutDirection(), Qt::LeftToRight);
            // QStyle::visualAlignment swaps Left and Right for RightToLeft unless AlignAbsolute is
            // set. AlignLeft|AlignAbsolute therefore stays AlignLeft once AlignAbsolute is masked
            // off, while a plain AlignLeft would come out as AlignRight and fail.
            const Qt::Alignment visual =
                QStyle::visualAlignment(Qt::RightToLeft, field.line->alignment()) &
                Qt::AlignHorizontal_Mask;
            EXPECT_EQ(visual & ~Qt::AlignAbsolute, field.designed);
        }
    }
}

TEST(EditFields, DrawRightToLeftTextsAndPlaceholdersAtTheirLeftEdge)
{
    TDBEditEh edit(nullptr);
    edit.Widget()->resize(193, 24);
    // The rightmost column with ink, in a picture of the field.
    auto inkRight = [&] {
        QImage picture(edit.Widget()->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        edit.Widget()->render(&picture);
        int right = -1;
        for (int x = 0; x < picture.width() - 4; ++x)
            for (int y = 4; y < picture.height() - 4; ++y)
                if (qGray(picture.pixel(x, y)) < 200)
                    right = std::max(right, x);
        return right;
    };
    const QString arabic = QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627");
    edit.SetText(arabic);
    EXPECT_GT(inkRight(), 0);
    // A rightmost ink column under 96, half of 193, means the text sits in the left half of the
    // field.
    EXPECT_LT(inkRight(), 193 / 2);
    edit.SetText("");
    edit.EmptyDataInfo.SetText(arabic);
    EXPECT_GT(inkRight(), 0);
    // The placeholder follows the same rule as typed text.
    EXPECT_LT(inkRight(), 193 / 2);
}

// In locales with digits of their own the picker writes its date and time,
// takes typed digits and numbers its calendar with ASCII digits, and still
// reads and steps its sections. Its text runs left to right from its left
// edge, also with an Arabic AM/PM text.
TEST(DateTimePicker, HasAsciiDigitsInEveryLocale)
{
    // True when the text holds any decimal digit outside ASCII, that is, a digit above 0x7F.
    const auto nonAscii = [](const QString& text) {
        for (const char32_t c : text.toUcs4())
            if (c > 0x7F && QChar::category(c) == QChar::Number_DecimalDigit)
                return true;
        return false;
    };
    const std::pair<const char*, const char*> cases[] = {
        {"fa_IR.UTF-8", "2026/12/16 17:56:04"},
        {"ar_EG.UTF-8", "16/12/2026 5:56:04 \u0645"},
        {"my_MM.UTF-8", "16-12-2026 17:56:04"},
        {"bn_BD.UTF-8", "16/12/2026 5:56:04 PM"},
    };
    for (const auto& [lang, text] : cases) {
        SCOPED_TRACE(lang);
        testenv::UseLocale({{"LANG", lang}});
        TAdvDateTimePicker picker(nullptr);
        picker.SetKind(TDateTimeKind::dkDateTime);
        picker.SetDateTime(QDateTime(QDate(2026, 12, 16), QTime(17, 56, 4)));
        QDateTimeEdit* edit = picker.Editor();
        QLineEdit* line = edit->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // Each locale keeps its own date order and AM/PM text, but every digit is ASCII.
        EXPECT_EQ(line->text(), QString::fromUtf8(text));
        edit->resize(193, 24);
        QImage picture(edit->size(), QImage::Format_RGB32);
        picture.fill(Qt::white);
        edit->render(&picture);
        // Finds the leftmost pixel darker than gray 128, skipping six rows at the top and bottom.
        // If there is no ink, the value stays at the width, 193, and the check fails.
        int inkLeft = picture.width();
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 6; y < picture.height() - 6; ++y)
                if (qGray(picture.pixel(x, y)) < 128)
                    inkLeft = std::min(inkLeft, x);
        EXPECT_LT(inkLeft, 12);

        edit->show();
        edit->activateWindow();
        // The window must be active before the key clicks below reach the editor.
        ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
        edit->setFocus();
        edit->setSelectedSection(QDateTimeEdit::DaySection);
        // Steps the day section up from 16 to 17. The changed date stays in place for the rest of
        // the case.
        QTest::keyClick(edit, Qt::Key_Up);
        EXPECT_EQ(edit->date(), QDate(2026, 12, 17));
        // The locale's own 2 and 3 typed into the minutes.
        edit->setSelectedSection(QDateTimeEdit::MinuteSection);
        // The locale's zero digit. Adding 2 and 3 gives that locale's digits two and three, since
        // each of these digit sets runs in order.
        const char32_t zero = char32_t(QLocale(QString::fromLatin1(lang)).zeroDigit().toUcs4()[0]);
        for (const char32_t digit : {zero + 2, zero + 3}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier,
                            QString::fromUcs4(&digit, 1));
            QApplication::sendEvent(edit, &press);
        }
        // Typing two then three sets the minutes to 23. Hours and seconds stay unchanged.
        EXPECT_EQ(edit->time(), QTime(17, 23, 4));
        EXPECT_TRUE(line->text().contains(":23:")) << line->text().toStdString();
        // Digits typed in the locale's script still appear as ASCII in the field.
        EXPECT_FALSE(nonAscii(line->text())) << line->text().toStdString();
        edit->hide();

        QCalendarWidget* calendar = edit->calendarWidget();
        auto* view = calendar->findChild<QTableView*>();
        ASSERT_NE(view, nullptr);
        auto* delegate = qobject_cast<QStyledItemDelegate*>(view->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        QStringList cells;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            for (int column = 0; column < view->model()->columnCount(); ++column)
                cells << delegate->displayText(view->model()->index(row, column).data(),
                                               view->locale());
        EXPECT_TRUE(cells.contains("17")) << cells.join(' ').toStdString();
        EXPECT_FALSE(nonAscii(cells.join(' '))) << cells.join(' ').toStdString();
        QStringList buttons;
        for (const QToolButton* button : calendar->findChildren<QToolButton*>())
            buttons << button->text();
        // The year appears in ASCII digits on one of the calendar's navigation tool buttons.
        EXPECT_TRUE(buttons.contains("2026")) << buttons.join(' ').toStdString();
    }
}
