// The date-time picker over QDateTimeEdit with its calendar popup.

#include "platform/vcl/AdvDateTimePicker.h"

#include "platform/rtl/FormatSettings.h"

#include <QDateTimeEdit>

namespace {

// Tab and Shift+Tab leave the field instead of walking its sections.
class PickerEdit : public QDateTimeEdit {
protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

} // namespace

TAdvDateTimePicker::TAdvDateTimePicker(TComponent* AOwner) : TWinControl(AOwner, new PickerEdit)
{
    SetColor(clWindow);
    Editor()->setCalendarPopup(true);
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
