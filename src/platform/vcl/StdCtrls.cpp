// TLabel over QLabel, with the text drawn at the top left and no margins.

#include "platform/vcl/StdCtrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {

// Refits its label whenever its font changes, the inherited one included.
class LabelWidget : public QLabel {
public:
    explicit LabelWidget(TLabel* label) : label_(label)
    {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMargin(0);
        setIndent(0);
    }

    void Detach() { label_ = nullptr; }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange && label_ && label_->AutoSize)
            label_->AdjustSize();
    }

private:
    TLabel* label_;
};

} // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, new LabelWidget(this)) {}

TLabel::~TLabel()
{
    static_cast<LabelWidget*>(Widget())->Detach();
}

UnicodeString TLabel::Caption() const
{
    return static_cast<QLabel*>(Widget())->text();
}

void TLabel::SetCaption(const UnicodeString& caption)
{
    static_cast<QLabel*>(Widget())->setText(caption);
    if (AutoSize)
        AdjustSize();
}

// A line is the font's ascent and descent high, each rounded, as Windows
// rounds them; a layout of the text would round their sum up.
void TLabel::AdjustSize()
{
    const QFontMetrics metrics(Widget()->font());
    const QString caption = Caption();
    SetBounds(Left(), Top(), metrics.size(0, caption).width(),
              metrics.height() * int(caption.count('\n') + 1));
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    if (AutoSize)
        AdjustSize();
}
