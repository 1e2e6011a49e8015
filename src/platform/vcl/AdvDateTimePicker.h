#pragma once
// TAdvDateTimePicker: a date and time field with a calendar drop-down, in
// the user's short date and long time formats, with ASCII digits and left
// to right in every locale. Tab and Shift+Tab move to the next or previous
// control; arrows and the field's keys move between its sections.

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Controls.h"

class QDateTimeEdit;

enum class TDateTimeKind { dkDate, dkTime, dkDateTime };

class TAdvDateTimePicker : public TWinControl {
public:
    explicit TAdvDateTimePicker(TComponent* AOwner);

    TDateTime DateTime() const;
    void SetDateTime(const TDateTime& value);
    void SetKind(TDateTimeKind kind);

    QDateTimeEdit* Editor() const;
};
