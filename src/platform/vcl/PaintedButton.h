#pragma once
// What the push buttons that paint their own face share. The Qt side,
// PaintedButtonView, takes the focus by tab and click and repaints as the
// mouse enters and leaves; Paint draws the face with antialiasing. The
// control side, TPaintedButton, keeps the caption as the view's text and
// runs OnClick on a click with the mouse, the space key or Enter (the main
// one or the keypad's), which presses a focused button as space does.

#include "platform/vcl/Forms.h"

#include <QAbstractButton>
#include <QKeyEvent>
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

    void keyPressEvent(QKeyEvent* event) override
    {
        if (!IsEnter(*event))
            return QAbstractButton::keyPressEvent(event);
        QKeyEvent space = Space(*event);
        QAbstractButton::keyPressEvent(&space);
        event->setAccepted(space.isAccepted());
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (!IsEnter(*event))
            return QAbstractButton::keyReleaseEvent(event);
        QKeyEvent space = Space(*event);
        QAbstractButton::keyReleaseEvent(&space);
        event->setAccepted(space.isAccepted());
    }

private:
    static bool IsEnter(const QKeyEvent& event)
    {
        return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    }
    // The space key in place of an Enter key event.
    static QKeyEvent Space(const QKeyEvent& enter)
    {
        return QKeyEvent(enter.type(), Qt::Key_Space, enter.modifiers() & ~Qt::KeypadModifier,
                         QStringLiteral(" "), enter.isAutoRepeat());
    }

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

    // Runs OnClick, as a click with the mouse, space or Enter does.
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
