// The date-time picker over QDateTimeEdit with its calendar popup. Its
// text, its calendar and what the user types into it have ASCII digits in
// every locale, as the program's other dates.

#include "platform/vcl/AdvDateTimePicker.h"

#include "platform/rtl/DateText.h"
#include "platform/rtl/FormatSettings.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

class PickerEdit : public QDateTimeEdit {
public:
    QLineEdit* Line() const { return lineEdit(); }

protected:
    // Tab and Shift+Tab leave the field instead of walking its sections.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    QString textFromDateTime(const QDateTime& dateTime) const override
    {
        return WithAsciiDigits(QDateTimeEdit::textFromDateTime(dateTime));
    }

    // A digit of the locale's own typed into a section stands there as the
    // ASCII one.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString ascii = WithAsciiDigits(event->text());
        if (ascii == event->text()) {
            QDateTimeEdit::keyPressEvent(event);
            return;
        }
        QKeyEvent plain(event->type(), event->key(), event->modifiers(), ascii,
                        event->isAutoRepeat(), ushort(event->count()));
        QDateTimeEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
    }
};

// The day and week numbers of the calendar's cells.
class AsciiDigitsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        return WithAsciiDigits(QStyledItemDelegate::displayText(value, locale));
    }
};

// The calendar keeps its locale's names; its cells are drawn by its one
// view, and its year button shows the text of its year field.
void UseAsciiDigits(QCalendarWidget& calendar)
{
    if (auto* view = calendar.findChild<QTableView*>())
        view->setItemDelegate(new AsciiDigitsDelegate(view));
    if (auto* year = calendar.findChild<QSpinBox*>())
        year->setLocale(QLocale::c());
}

} // namespace

TAdvDateTimePicker::TAdvDateTimePicker(TComponent* AOwner) : TWinControl(AOwner, new PickerEdit)
{
    SetColor(clWindow);
    // The text runs left to right from the left edge, as everywhere in the
    // window, whatever the direction of its names (an Arabic AM/PM text).
    // Qt's line edit takes the direction from the text's first letter
    // unless it is given one with its key for left to right.
    QKeyEvent leftToRight(QEvent::KeyPress, Qt::Key_Direction_L, Qt::NoModifier);
    QCoreApplication::sendEvent(static_cast<PickerEdit*>(Editor())->Line(), &leftToRight);
    Editor()->setCalendarPopup(true);
    UseAsciiDigits(*Editor()->calendarWidget());
    SetKind(TDateTimeKind::dkDate);
}

QDateTimeEdit* TAdvDateTimePicker::Editor() const
{
    return static_cast<QDateTimeEdit*>(Widget());
}

TDateTime TAdvDateTimePicker::DateTime() const
{
    return Editor()->dateTime();
}

void TAdvDateTimePicker::SetDateTime(const TDateTime& value)
{
    Editor()->setDateTime(value);
}

void TAdvDateTimePicker::SetKind(TDateTimeKind kind)
{
    const TFormatSettings formats = FormatSettings();
    QString format;
    if (kind != TDateTimeKind::dkTime)
        format = formats.ShortDateFormat;
    if (kind != TDateTimeKind::dkDate)
        format += (format.isEmpty() ? "" : " ") + formats.LongTimeFormat;
    Editor()->setLocale(formats.TimeLocale);
    Editor()->setDisplayFormat(format);
}
