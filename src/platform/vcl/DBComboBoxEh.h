#pragma once
// TDBComboBoxEh: an editable combo box. The user picks an entry or types any
// text; typed text selects the entry it matches (its whole display text,
// case respected first, then ignored; the list completes a beginning while
// typing), and no entry (ItemIndex -1) while it matches none. OnChange
// follows every change of the text, typed or set; one made in code raises
// it once the change is complete.

#include "platform/vcl/DBEditEh.h"

class QComboBox;
class QLineEdit;
class TDBComboBoxEh;

class TComboItemsEh {
public:
    explicit TComboItemsEh(TDBComboBoxEh& box) : box_(box) {}
    void Clear();
    void Add(const UnicodeString& text);
    int Count() const;
    UnicodeString operator[](int i) const;

private:
    TDBComboBoxEh& box_;
};

// The drop-down list: the number of rows it shows at once.
class TDropDownBoxEh {
public:
    explicit TDropDownBoxEh(QComboBox* box) : box_(box) {}
    int Rows() const;
    void SetRows(int rows);

private:
    QComboBox* box_;
};

class TDBComboBoxEh : public TWinControl {
public:
    explicit TDBComboBoxEh(TComponent* AOwner);

    TComboItemsEh Items{*this};
    int ItemIndex() const { return index_; }
    void SetItemIndex(int index);
    UnicodeString Text() const;
    void SetText(const UnicodeString& text);
    TEmptyDataInfoEh EmptyDataInfo;
    TDropDownBoxEh DropDownBox;

    TNotifyEvent OnChange;

    QComboBox* ComboBox() const;

private:
    friend class TComboItemsEh;
    // The entry whose text is text, or with beginning one that begins with
    // it; case respected first, then ignored. -1 for none.
    int Find(const QString& text, bool beginning) const;
    void Typed(QLineEdit* line, const QString& kept);
    void ByCode(const std::function<void()>& change);
    void Changed();

    int index_ = -1;
    bool byCode_ = false;
};
