// The combo box over an editable QComboBox. The selected entry is kept
// here rather than in QComboBox, whose index does not follow typed text,
// and typed text is completed here rather than by Qt's completer, so that
// case is respected first.

#include "platform/vcl/DBComboBoxEh.h"

#include "platform/vcl/Forms.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The box's edit field; reports each key that changed its text, with the
// text as it was less its selected part.
class TypingLineEdit : public QLineEdit {
public:
    std::function<void(const QString& kept)> typed;
    bool inKey = false; // a key is changing the text

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString before = text();
        QString kept = before;
        if (hasSelectedText())
            kept.remove(selectionStart(), selectedText().size());
        inKey = true;
        QLineEdit::keyPressEvent(event);
        if (text() != before && typed)
            typed(kept);
        inKey = false;
    }
};

QComboBox* NewComboBox()
{
    auto* box = new QComboBox;
    box->setEditable(true);
    box->setLineEdit(new TypingLineEdit);
    KeepDesignedAlignment(*box->lineEdit());
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(7);
    return box;
}

} // namespace

void TComboItemsEh::Clear()
{
    box_.ByCode([this] {
        box_.ComboBox()->clear();
        box_.index_ = -1;
    });
}

// Adding selects nothing, as it does when the list was empty in QComboBox.
void TComboItemsEh::Add(const UnicodeString& text)
{
    box_.ByCode([&] {
        QComboBox* box = box_.ComboBox();
        const QString shown = box->currentText();
        box->addItem(text);
        if (box->currentIndex() != box_.index_) {
            box->setCurrentIndex(box_.index_);
            box->setEditText(shown);
        }
    });
}

int TComboItemsEh::Count() const
{
    return box_.ComboBox()->count();
}

UnicodeString TComboItemsEh::operator[](int i) const
{
    return box_.ComboBox()->itemText(i);
}

int TDropDownBoxEh::Rows() const
{
    return box_->maxVisibleItems();
}

void TDropDownBoxEh::SetRows(int rows)
{
    box_->setMaxVisibleItems(rows);
}

TDBComboBoxEh::TDBComboBoxEh(TComponent* AOwner)
    : TWinControl(AOwner, NewComboBox()), EmptyDataInfo(ComboBox()->lineEdit()),
      DropDownBox(ComboBox())
{
    SetColor(clWindow);
    QComboBox* box = ComboBox();
    auto* line = static_cast<TypingLineEdit*>(box->lineEdit());
    line->typed = [this, line](const QString& kept) { Typed(line, kept); };
    // A pick from the list names its entry even when two entries read the same.
    QObject::connect(box, &QComboBox::activated, box, [this](int index) {
        if (index_ != index) {
            index_ = index;
            Changed();
        }
    });
    QObject::connect(box, &QComboBox::editTextChanged, box, [this, line](const QString& text) {
        if (byCode_ || line->inKey)
            return;
        if (index_ < 0 || index_ >= ComboBox()->count() || ComboBox()->itemText(index_) != text)
            index_ = Find(text, false);
        Changed();
    });
}

QComboBox* TDBComboBoxEh::ComboBox() const
{
    return static_cast<QComboBox*>(Widget());
}

UnicodeString TDBComboBoxEh::Text() const
{
    return ComboBox()->currentText();
}

void TDBComboBoxEh::SetText(const UnicodeString& text)
{
    ByCode([&] {
        ComboBox()->setEditText(text);
        index_ = Find(text, false);
    });
}

void TDBComboBoxEh::SetItemIndex(int index)
{
    ByCode([&] {
        QComboBox* box = ComboBox();
        index_ = index >= 0 && index < box->count() ? index : -1;
        box->setCurrentIndex(index_);
        if (index_ < 0)
            box->setEditText(QString());
    });
}

int TDBComboBoxEh::Find(const QString& text, bool beginning) const
{
    const QComboBox* box = ComboBox();
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).compare(text, cs) == 0)
                return i;
        if (beginning && !text.isEmpty())
            for (int i = 0; i < box->count(); ++i)
                if (box->itemText(i).startsWith(text, cs))
                    return i;
    }
    return -1;
}

// A key changed the text. When it added to the end, an entry that begins
// with the text is completed, its added part selected so that the next key
// replaces it.
void TDBComboBoxEh::Typed(QLineEdit* line, const QString& kept)
{
    const QString text = line->text();
    const bool growing = text.size() > kept.size() && line->cursorPosition() == text.size();
    index_ = Find(text, growing);
    if (growing && index_ >= 0) {
        const QString entry = ComboBox()->itemText(index_);
        if (entry != text) {
            line->setText(entry);
            line->setSelection(entry.size(), text.size() - entry.size());
        }
    }
    Changed();
}

// Runs a change made in code; its change event is raised afterwards,
// outside Qt, so that an exception from it reaches the caller.
void TDBComboBoxEh::ByCode(const std::function<void()>& change)
{
    const QString before = Text();
    byCode_ = true;
    change();
    byCode_ = false;
    if (Text() != before && OnChange)
        OnChange(this);
}

void TDBComboBoxEh::Changed()
{
    if (OnChange)
        RunEventHandler([this] { OnChange(this); });
}
