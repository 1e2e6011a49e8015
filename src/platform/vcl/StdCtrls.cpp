// TLabel over QLabel, with the text drawn at the top left and no margins.

#include "platform/vcl/StdCtrls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <QLabel>
#include <algorithm>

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

namespace {

// The lowest row of ink, plus one, of line drawn at the top left as the
// label draws it; 0 without ink.
int InkBottom(const QFont& font, const QString& line, int width, int height)
{
    QImage image(std::max(1, width + height), 2 * std::max(1, height), QImage::Format_Alpha8);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(image.rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, line);
    }
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar* row = image.constScanLine(y);
        if (std::any_of(row, row + image.width(), [](uchar alpha) { return alpha != 0; }))
            return y + 1;
    }
    return 0;
}

// A line is the font's ascent and descent high, each rounded, as Windows
// rounds them (a layout of the text would round their sum up). Where other
// fonts draw some of its characters (a script the font lacks), the line is
// as high as the largest ascent and descent of the fonts drawn with; and it
// reaches down to its lowest ink, for marks that go below a font's descent.
int LineHeight(const QFont& font, const QString& line)
{
    const QFontMetrics metrics(font);
    int ascent = metrics.ascent(), descent = metrics.descent();
    QTextLayout layout(line, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont drawn = run.rawFont();
        ascent = std::max(ascent, qRound(drawn.ascent()));
        descent = std::max(descent, qRound(drawn.descent()));
    }
    const int height = ascent + descent;
    return std::max(height, InkBottom(font, line, metrics.horizontalAdvance(line), height));
}

} // namespace

void TLabel::AdjustSize()
{
    const QFont font = Widget()->font();
    const QString caption = Caption();
    int height = 0;
    for (const QString& line : caption.split('\n'))
        height += LineHeight(font, line);
    SetBounds(Left(), Top(), QFontMetrics(font).size(0, caption).width(), height);
}

void TLabel::FontChanged()
{
    TControl::FontChanged();
    if (AutoSize)
        AdjustSize();
}
