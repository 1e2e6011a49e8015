// TTimer over QTimer; TImage over a widget that paints a pixmap.

#include "platform/vcl/ExtCtrls.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/Forms.h"

#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <climits>

// The QTimer has no Qt parent, so the destructor deletes it. Update at the end starts it with the
// defaults of the fields, enabled and 1000 ms, so a new timer ticks from creation.
TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), timer_(new QTimer)
{
    timer_->setTimerType(Qt::PreciseTimer); // ticks to the millisecond, not within 5 %
    // The lambda holds this; it cannot outlive the component because the destructor deletes the
    // timer and with it the connection.
    QObject::connect(timer_, &QTimer::timeout, [this] {
        if (OnTimer)
            RunEventHandler([this] { OnTimer(this); });
    });
    Update();
}

TTimer::~TTimer()
{
    delete timer_;
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(unsigned milliseconds)
{
    if (milliseconds == interval_)
        return;
    interval_ = milliseconds;
    Update();
}

void TTimer::Update()
{
    // Stopping first makes every change start a full interval. QTimer takes an int, so 4000000000
    // ms runs as INT_MAX, and 0 leaves it stopped.
    timer_->stop();
    if (enabled_ && interval_ > 0)
        timer_->start(int(std::min(interval_, unsigned(INT_MAX))));
}

namespace {

class ImageWidget : public QWidget {
public:
    QPixmap Picture;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (Picture.isNull())
            return;
        QPainter painter(this);
        painter.drawPixmap(0, 0, Picture);
    }
};

} // namespace

TImage::TImage(TComponent* AOwner) : TControl(AOwner, new ImageWidget) {}

void TImage::LoadPicture(const UnicodeString& fileName)
{
    QPixmap picture;
    // When loading fails, the picture already shown stays.
    if (!picture.load(fileName))
        throw Exception("Cannot load the picture \"" + fileName + "\"");
    // The cast holds because the constructor always hands TControl an ImageWidget.
    auto* widget = static_cast<ImageWidget*>(Widget());
    widget->Picture = picture;
    widget->update();
}

int TImage::PictureWidth() const
{
    return static_cast<ImageWidget*>(Widget())->Picture.width();
}
