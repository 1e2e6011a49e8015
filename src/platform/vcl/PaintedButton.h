#pragma once
// What the push buttons that paint their own face share. The Qt side,
// PaintedButtonView, takes the focus by tab and click and repaints as the
// mouse enters and leaves; Paint draws the face with antialiasing. The
// control side, TPaintedButton, keeps the caption as the view's text and
// runs OnClick on a click with the mouse or the space key.

#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QPainter>

class PaintedButtonView : public QAbstractButton {
public:
    PaintedButtonView()
    {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    virtual void Paint(QPainter& painter) = 0;

private:
    void paintEvent(QPaintEvent*) final
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Paint(painter);
    }
};

class TPaintedButton : public TControl {
public:
    UnicodeString Caption() const { return View()->text(); }
    void SetCaption(const UnicodeString& caption) { View()->setText(caption); }

    // Runs OnClick, as a click with the mouse or the space key does.
    void Click()
    {
        if (OnClick)
            OnClick(this);
    }
    TNotifyEvent OnClick;

protected:
    TPaintedButton(TComponent* AOwner, PaintedButtonView* view) : TControl(AOwner, view)
    {
        QObject::connect(view, &QAbstractButton::clicked, view,
                         [this] { RunEventHandler([this] { Click(); }); });
    }

private:
    QAbstractButton* View() const { return static_cast<QAbstractButton*>(Widget()); }
};
