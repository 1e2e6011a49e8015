#pragma once
// TDBAdvMemo: the journal memo, a plain-text editor over QPlainTextEdit bound
// to a field (DataField) of its data source's current record. Lines are
// kept as typed, trailing blanks included; Lines.Text() gives every line
// followed by CR LF. An empty line after the last line break is no line.

#include "platform/vcl/Controls.h"

class QPlainTextEdit;
class TDataSource;
class TDBAdvMemo;

class TMemoLines {
public:
    explicit TMemoLines(TDBAdvMemo& memo) : memo_(memo) {}
    int Count() const;
    UnicodeString operator[](int i) const;
    // Appends one last line; the text then ends with a line break.
    void Add(const UnicodeString& line);
    void Clear();
    // Every line followed by CR LF; empty for no lines.
    UnicodeString Text() const;
    // Replaces the lines by those of text, split at CR LF, LF or CR.
    void SetText(const UnicodeString& text);

private:
    TDBAdvMemo& memo_;
};

class TDBAdvMemo : public TWinControl {
public:
    explicit TDBAdvMemo(TComponent* AOwner);

    TDataSource* DataSource = nullptr;
    UnicodeString DataField;
    TMemoLines Lines{*this};
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // The column of the right margin line, 0 for none.
    int RightMargin() const { return rightMargin_; }
    void SetRightMargin(int column);
    void SetSelectionColors(TColor text, TColor background);

    QPlainTextEdit* Editor() const;

private:
    int rightMargin_ = 80;
};
