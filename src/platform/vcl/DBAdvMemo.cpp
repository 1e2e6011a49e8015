// The memo over QPlainTextEdit, without word wrap, with a right margin line
// drawn at RightMargin character widths from the text's left edge.

#include "platform/vcl/DBAdvMemo.h"

#include "platform/vcl/Forms.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

class MemoView : public QPlainTextEdit {
public:
    explicit MemoView(TDBAdvMemo* memo) : memo_(memo)
    {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves to the next control, as in any other field.
        setTabChangesFocus(true);
        // Lines run left to right whatever their text's direction.
        QTextOption option = document()->defaultTextOption();
        option.setTextDirection(Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        document()->setDefaultTextOption(option);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        if (memo_->RightMargin() <= 0)
            return;
        QPainter painter(viewport());
        const qreal x = contentOffset().x() + document()->documentMargin() +
                        fontMetrics().horizontalAdvance(QString(memo_->RightMargin(), 'x'));
        painter.setPen(QColor(0xC0, 0xC0, 0xC0));
        painter.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
    }

private:
    TDBAdvMemo* memo_;
};

} // namespace

// An empty last line, the one after a final line break, is no line.
int TMemoLines::Count() const
{
    const QTextDocument* document = memo_.Editor()->document();
    const int blocks = document->blockCount();
    return document->lastBlock().text().isEmpty() ? blocks - 1 : blocks;
}

UnicodeString TMemoLines::operator[](int i) const
{
    return memo_.Editor()->document()->findBlockByNumber(i).text();
}

template <class Change> void TMemoLines::ByCode(Change change)
{
    const bool outer = memo_.byCode_;
    memo_.byCode_ = true;
    change();
    memo_.byCode_ = outer;
}

// Writes the line and a line break at the end, after a line break of its
// own when the text does not end with one.
void TMemoLines::Add(const UnicodeString& line)
{
    QPlainTextEdit* editor = memo_.Editor();
    QTextCursor end(editor->document());
    end.movePosition(QTextCursor::End);
    ByCode([&] {
        end.insertText((editor->document()->lastBlock().text().isEmpty() ? "" : "\n") + line +
                       "\n");
    });
    editor->setTextCursor(end);
    editor->ensureCursorVisible();
}

UnicodeString TMemoLines::Text() const
{
    UnicodeString text;
    for (int i = 0, n = Count(); i < n; ++i)
        text += (*this)[i] + "\r\n";
    return text;
}

namespace {

// CR LF and CR become LF in one pass over the text: replacing each in place
// would move the rest of the text once for every few of them.
QString PlainText(const UnicodeString& text)
{
    if (!text.contains(u'\r'))
        return text;
    QString plain(text.size(), Qt::Uninitialized);
    QChar* out = plain.data();
    const QChar* const end = text.constEnd();
    for (const QChar* in = text.constBegin(); in != end; ++in) {
        if (*in != u'\r')
            *out++ = *in;
        else if (in + 1 == end || in[1] != u'\n')
            *out++ = u'\n';
    }
    plain.truncate(out - plain.constData());
    return plain;
}

} // namespace

void TMemoLines::SetText(const UnicodeString& text)
{
    const QString plain = PlainText(text);
    ByCode([&] { memo_.Editor()->setPlainText(plain); });
}

void TMemoLines::AddTyped(const UnicodeString& text)
{
    QPlainTextEdit* editor = memo_.Editor();
    QTextCursor end(editor->document());
    end.movePosition(QTextCursor::End);
    end.insertText(PlainText(text));
    editor->setTextCursor(end);
}

TDBAdvMemo::TDBAdvMemo(TComponent* AOwner) : TWinControl(AOwner, new MemoView(this))
{
    SetColor(clWindow);
    QObject::connect(Editor(), &QPlainTextEdit::textChanged, Editor(), [this] {
        if (!byCode_)
            Typed();
    });
}

// The editor outlives this object's members: it tells of no change after.
TDBAdvMemo::~TDBAdvMemo()
{
    Editor()->blockSignals(true);
}

TField* TDBAdvMemo::Field() const
{
    TDataSet* dataSet = DataSource.ActiveDataSet();
    return dataSet ? dataSet->FindField(DataField) : nullptr;
}

void TDBAdvMemo::DataEvent(TDataEvent event)
{
    switch (event) {
    case TDataEvent::deDataSetChange:
    case TDataEvent::deDataSetScroll:
    case TDataEvent::deRecordChange:
        LoadField();
        break;
    case TDataEvent::deUpdateRecord:
        if (TField* field = Field(); field && modified_) {
            QStringList lines;
            for (QTextBlock block = Editor()->document()->begin(); block.isValid();
                 block = block.next())
                lines.append(block.text());
            field->SetAsString(lines.join("\r\n"));
            modified_ = false;
        }
        break;
    case TDataEvent::deRecordsFetched:
        break;
    }
}

void TDBAdvMemo::LoadField()
{
    modified_ = false;
    const TField* field = Field();
    Lines.SetText(field ? field->AsString() : UnicodeString());
}

void TDBAdvMemo::Typed()
{
    TDataSet* dataSet = DataSource.DataSet();
    if (ReadOnly())
        return;
    if (!Field()) {
        modified_ = true;
        return;
    }
    RunEventHandler([&] {
        dataSet->Edit();
        modified_ = true;
    });
}

QPlainTextEdit* TDBAdvMemo::Editor() const
{
    return static_cast<QPlainTextEdit*>(Widget());
}

bool TDBAdvMemo::ReadOnly() const
{
    return Editor()->isReadOnly();
}

void TDBAdvMemo::SetReadOnly(bool readOnly)
{
    Editor()->setReadOnly(readOnly);
}

void TDBAdvMemo::SetRightMargin(int column)
{
    rightMargin_ = std::max(0, column);
    Editor()->viewport()->update();
}

void TDBAdvMemo::SetSelectionColors(TColor text, TColor background)
{
    QPalette palette = Editor()->palette();
    palette.setColor(QPalette::HighlightedText, ToQColor(text));
    palette.setColor(QPalette::Highlight, ToQColor(background));
    Editor()->setPalette(palette);
}
