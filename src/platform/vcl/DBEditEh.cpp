// The text field over QLineEdit; its edit buttons are trailing actions
// drawn with their own glyphs.

#include "platform/vcl/DBEditEh.h"

#include "platform/vcl/Forms.h"

#include <QAction>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

namespace {

// A plus sign in color on a transparent square.
QIcon PlusGlyph(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(3, 7, 10, 2), color);
    painter.fillRect(QRect(7, 3, 2, 10), color);
    return QIcon(pixmap);
}

} // namespace

UnicodeString TEmptyDataInfoEh::Text() const
{
    return edit_->placeholderText();
}

void TEmptyDataInfoEh::SetText(const UnicodeString& text)
{
    edit_->setPlaceholderText(text);
}

TDBEditEh::TDBEditEh(TComponent* AOwner)
    : TWinControl(AOwner, new QLineEdit), EmptyDataInfo(static_cast<QLineEdit*>(Widget()))
{
    SetColor(clWindow);
    KeepDesignedAlignment(*LineEdit());
}

TDBEditEh::~TDBEditEh() = default;

QLineEdit* TDBEditEh::LineEdit() const
{
    return static_cast<QLineEdit*>(Widget());
}

UnicodeString TDBEditEh::Text() const
{
    return LineEdit()->text();
}

void TDBEditEh::SetText(const UnicodeString& text)
{
    LineEdit()->setText(text);
}

// The one style there is, ebsPlusEh, draws a plus sign.
TEditButtonEh& TDBEditEh::AddEditButton(TEditButtonStyleEh)
{
    auto button = std::make_unique<TEditButtonEh>();
    TEditButtonEh* raw = button.get();
    raw->action_ =
        LineEdit()->addAction(PlusGlyph(QColor(0x30, 0x30, 0x30)), QLineEdit::TrailingPosition);
    QObject::connect(raw->action_, &QAction::triggered, LineEdit(), [this, raw] {
        if (!raw->OnClick)
            return;
        RunEventHandler([this, raw] {
            bool handled = false;
            raw->OnClick(this, handled);
        });
    });
    buttons_.push_back(std::move(button));
    return *raw;
}
