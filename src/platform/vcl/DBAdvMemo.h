#pragma once
// TDBAdvMemo: a plain-text memo over QPlainTextEdit bound to a field
// (DataField) of its data source's current record. Lines are
// kept as typed, trailing blanks included; Lines.Text() gives every line
// followed by CR LF. An empty line after the last line break is no line.
//
// The memo shows the field's text of the current record, again whenever
// another record becomes current, the dataset opens or closes, or the
// record's values change. Typing starts an edit of the dataset (an insert
// when it is empty); when the dataset posts, the memo's text, its lines
// separated by CR LF, goes into the field. Changes through Lines are made
// in code: they put the dataset into no edit.

#include "platform/data/DataSet.h"
#include "platform/vcl/Controls.h"

class QPlainTextEdit;
class TDBAdvMemo;

class TMemoLines {
public:
    explicit TMemoLines(TDBAdvMemo& memo) : memo_(memo) {}
    int Count() const;
    UnicodeString operator[](int i) const;
    // Appends one last line; the text then ends with a line break.
    void Add(const UnicodeString& line);
    // Every line followed by CR LF; empty for no lines.
    UnicodeString Text() const;
    // Replaces the lines by those of text, split at CR LF, LF or CR.
    void SetText(const UnicodeString& text);
    // Appends text, split as SetText splits it, as one last piece typed by
    // the user: the dataset goes into edit as typing puts it.
    void AddTyped(const UnicodeString& text);

private:
    // Runs a change made in code.
    template <class Change> void ByCode(Change change);
    TDBAdvMemo& memo_;
};

class TDBAdvMemo : public TWinControl {
public:
    explicit TDBAdvMemo(TComponent* AOwner);
    ~TDBAdvMemo() override;

    TDataSourceLink DataSource{[this](TDataEvent event) { DataEvent(event); }};
    UnicodeString DataField;
    TMemoLines Lines{*this};
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // The column of the right margin line, 0 for none.
    int RightMargin() const { return rightMargin_; }
    void SetRightMargin(int column);
    void SetSelectionColors(TColor text, TColor background);

    QPlainTextEdit* Editor() const;
    // True when the user typed into the memo since it last showed the
    // field's text, also while it shows no field.
    bool Modified() const { return modified_; }

private:
    friend class TMemoLines;
    void DataEvent(TDataEvent event);
    // The bound field of a dataset that is open, or nullptr.
    TField* Field() const;
    void LoadField();
    void Typed();
    int rightMargin_ = 80;
    bool byCode_ = false;   // a change made in code is running
    bool modified_ = false; // typed since the field's text was shown
};
