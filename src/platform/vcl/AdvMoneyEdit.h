#pragma once
// TAdvMoneyEdit: a right-aligned money field with a calculator that drops
// down from its button. The calculator works on the field's value and
// writes its result back with Precision decimals in the user's decimal
// separator. The field's background is DisabledColor while disabled and
// FocusColor while it has the focus.

#include "platform/vcl/Controls.h"

class QLineEdit;

struct TCalculatorLook {
    int ButtonWidth = 24;
    int ButtonHeight = 24;
    TColor ButtonColor = clBtnFace;
    TColor Color = clBtnFace;
    TFont Font;
};

class TAdvMoneyEdit : public TWinControl {
public:
    explicit TAdvMoneyEdit(TComponent* AOwner);

    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
    int Precision = 2;
    TColor DisabledColor = clBtnFace;
    TColor FocusColor = clWindow;
    TCalculatorLook CalculatorLook;

    // Opens the calculator under the field.
    void DropDown();
    QLineEdit* LineEdit() const;

private:
    friend class MoneyField;
    void UpdateBackground();
};
