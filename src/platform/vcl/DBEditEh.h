#pragma once
// TDBEditEh: a single-line text field with a placeholder shown while it is
// empty (EmptyDataInfo) and edit buttons at its right end.

#include "platform/vcl/Controls.h"

#include <memory>
#include <vector>

class QAction;
class QLineEdit;

// The placeholder of a text field.
class TEmptyDataInfoEh {
public:
    explicit TEmptyDataInfoEh(QLineEdit* edit) : edit_(edit) {}
    UnicodeString Text() const;
    void SetText(const UnicodeString& text);

private:
    QLineEdit* edit_;
};

enum class TEditButtonStyleEh { ebsPlusEh };

using TEditButtonClickEvent = std::function<void(TObject* Sender, bool& Handled)>;

class TEditButtonEh {
public:
    // Sender is the field the button belongs to.
    TEditButtonClickEvent OnClick;
    // The button as a tool button of the field.
    QAction* Action() const { return action_; }

private:
    friend class TDBEditEh;
    QAction* action_ = nullptr;
};

class TDBEditEh : public TWinControl {
public:
    explicit TDBEditEh(TComponent* AOwner);
    ~TDBEditEh() override;

    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
    TEmptyDataInfoEh EmptyDataInfo;

    TEditButtonEh& AddEditButton(TEditButtonStyleEh style);
    TEditButtonEh& EditButtons(int i) const { return *buttons_[size_t(i)]; }

    QLineEdit* LineEdit() const;

private:
    std::vector<std::unique_ptr<TEditButtonEh>> buttons_;
};
