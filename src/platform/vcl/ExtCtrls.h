#pragma once
// TTimer: a message-loop timer. Its ticks arrive only while the message
// loop (or ProcessMessages) runs, on the user-interface thread, as close
// to the interval as the system's timers allow.
// TImage: a picture control.

#include "platform/base/Classes.h"
#include "platform/vcl/Controls.h"

class QTimer;

class TTimer : public TComponent {
public:
    // Enabled from creation, with an interval of 1000 ms.
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    // Enabling an enabled timer changes nothing: the running interval goes
    // on. Enabling a stopped one starts a full interval.
    void SetEnabled(bool enabled);
    unsigned Interval() const { return interval_; }
    // A new interval restarts a running timer; 0 stops it until changed.
    void SetInterval(unsigned milliseconds);

    TNotifyEvent OnTimer;

    // The Qt timer behind it.
    QTimer* Handle() const { return timer_; }

private:
    void Update();

    QTimer* timer_;
    bool enabled_ = true;
    unsigned interval_ = 1000;
};

// TImage: shows a picture at the top left of its box, unscaled; what lies
// outside the box is cut off.
class TImage : public TControl {
public:
    explicit TImage(TComponent* AOwner);

    // Loads a picture file (or a ":/" resource); raises an Exception when
    // it cannot be read.
    void LoadPicture(const UnicodeString& fileName);
    int PictureWidth() const;
};
