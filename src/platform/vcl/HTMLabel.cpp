// THTMLabel over a rich-text QLabel.

#include "platform/vcl/HTMLabel.h"

#include "platform/vcl/Forms.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

// Rich text, word wrap and top-left alignment suit short HTML. Qt does not open links itself
// (setOpenExternalLinks false), so each activated link reaches AnchorClick through linkActivated.
// RunEventHandler wraps that call, so an exception from AnchorClick is shown instead of passing
// into Qt.
THTMLabel::THTMLabel(TComponent* AOwner) : TControl(AOwner, new QLabel)
{
    auto* label = static_cast<QLabel*>(Widget());
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(label, &QLabel::linkActivated, [this](const QString& target) {
        RunEventHandler([&] { AnchorClick(target); });
    });
}

UnicodeString THTMLabel::HTMLText() const
{
    return static_cast<QLabel*>(Widget())->text();
}

void THTMLabel::SetHTMLText(const UnicodeString& html)
{
    static_cast<QLabel*>(Widget())->setText(html);
}

// With autoFillBackground off, the label paints no background of its own and whatever is behind it
// shows through.
void THTMLabel::SetTransparent(bool transparent)
{
    Widget()->setAutoFillBackground(!transparent);
}

void THTMLabel::AnchorClick(const UnicodeString& target)
{
    if (target.contains("://"))
        QDesktopServices::openUrl(QUrl(target));
}
