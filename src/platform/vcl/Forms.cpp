// TForm: a top-level FormWindow that holds the menu bar (when the form has
// a menu) and below it the client widget, which the controls live in.
// Client sizes are pixels at 96 dpi.

#include "platform/vcl/Forms.h"

#include "platform/vcl/Menus.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm* form) : form_(form) {}
    // The form is going: events from here on reach nothing.
    void Detach() { form_ = nullptr; }

    // Follows changes of the menu bar's height.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!form_)
            return false;
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
        case QEvent::ActionChanged:
        case QEvent::FontChange:
        case QEvent::LayoutRequest:
            form_->MenuChanged();
            break;
        default:
            break;
        }
        return false;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (form_ && !event->spontaneous())
            form_->Showing();
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (form_) {
            form_->Resized();
            form_->FrameArrived(false);
        }
    }
    void moveEvent(QMoveEvent*) override
    {
        if (form_)
            form_->FrameArrived(true);
    }
    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (form_ && event->type() == QEvent::WindowStateChange)
            form_->StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    }
    void hideEvent(QHideEvent*) override
    {
        if (form_)
            form_->centreArea_ = QRect();
    }
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        if (form_)
            RunEventHandler([this] { form_->Close(); });
    }

private:
    TForm* form_;
};

TForm::TForm(TComponent* AOwner)
    : TWinControl(AOwner, new FormWindow(this)), client_(new QWidget(Widget()))
{
    client_->setAutoFillBackground(true);
    SetFont(TFont{});
    SetColor(clBtnFace);
}

TForm::~TForm()
{
    if (menuBar_)
        menuBar_->removeEventFilter(Widget());
    menuBar_ = nullptr;
    DestroyComponents();
    if (Application)
        Application->FormDestroyed(this);
    static_cast<FormWindow*>(Widget())->Detach();
}

QWidget* TForm::ClientWidget() const
{
    return client_;
}

UnicodeString TForm::Caption() const
{
    return Widget()->windowTitle();
}

void TForm::SetCaption(const UnicodeString& caption)
{
    Widget()->setWindowTitle(caption);
}

int TForm::ClientWidth() const
{
    return client_->width();
}

int TForm::ClientHeight() const
{
    return client_->height();
}

void TForm::SetClientSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    normalClientSize_ = QSize(width, height);
    client_->resize(width, height);
    menuHeight_ = MenuHeight(width);
    AskSize(QSize(width, height + menuHeight_));
    LayOut();
}

// The height the menu bar takes at width, its items wrapped onto more
// lines where they do not fit on one.
int TForm::MenuHeight(int width) const
{
    if (!menuBar_)
        return 0;
    const int height = menuBar_->heightForWidth(width);
    return height > 0 ? height : menuBar_->sizeHint().height();
}

namespace {

// A window that fills the screen or its work area: its size is the window
// manager's.
bool Filling(Qt::WindowStates state)
{
    return state & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// A window whose size is its own: neither filling nor minimised.
bool Normal(Qt::WindowStates state)
{
    return !Filling(state) && !(state & Qt::WindowMinimized);
}

} // namespace

// The menu bar tells of a change before it has taken it in: its height is
// looked at once the events of the moment have been handled.
void TForm::MenuChanged()
{
    if (std::exchange(menuCheck_, true))
        return;
    QMetaObject::invokeMethod(
        Widget(), [this] { FitMenu(); }, Qt::QueuedConnection);
}

// A menu bar that grows or shrinks takes its height from the window, not
// from the client area; in a maximised window it takes it from the client
// area, and the client gets its height back at the restore.
void TForm::FitMenu()
{
    menuCheck_ = false;
    QWidget* window = Widget();
    const int menuHeight = MenuHeight(window->width());
    if (menuHeight == menuHeight_)
        return;
    menuHeight_ = menuHeight;
    if (Normal(window->windowState()) && !restoring_)
        AskSize(QSize(window->width(), normalClientSize_.height() + menuHeight));
    LayOut();
}

// The window manager gives the window a size some time after it was asked
// for, and may first report sizes asked for before: a size is kept here
// until it is reported, so that such a report is not taken for the user's.
void TForm::AskSize(const QSize& size)
{
    std::erase(asked_, size);
    asked_.push_back(size);
    if (asked_.size() > 8)
        asked_.erase(asked_.begin());
    asking_ = true;
    Widget()->resize(size);
    asking_ = false;
}

// A size the form did not ask for is the user's or the window manager's
// own: the client area of the normal window then becomes what it leaves
// below the menu bar. A report of a size asked for earlier than the last
// one is followed by the last one again, which a window manager may have
// set aside while it had the window maximised.
void TForm::Resized()
{
    QWidget* window = Widget();
    bool adopt = false;
    if (!asking_) {
        const auto reported = std::find(asked_.begin(), asked_.end(), window->size());
        if (reported == asked_.end()) {
            asked_.clear();
            adopt = Normal(window->windowState()) && !restoring_;
        } else {
            asked_.erase(asked_.begin(), reported + 1);
            if (!asked_.empty())
                QMetaObject::invokeMethod(
                    window, [this] { AskAgain(); }, Qt::QueuedConnection);
        }
    }
    LayOut();
    if (adopt) {
        menuHeight_ = client_->y(); // the menu bar's height as laid out
        normalClientSize_ = client_->size();
    }
}

void TForm::AskAgain()
{
    QWidget* window = Widget();
    if (!asked_.empty() && Normal(window->windowState()) && !restoring_ &&
        window->size() != asked_.back())
        AskSize(asked_.back());
}

// Maximised, the window manager keeps the window's normal size to give it
// back at the restore; that size was made for the menu bar of that time:
// back from maximised, the window is resized until its client has the size
// it had then (the window manager's own restore may not have arrived yet).
void TForm::StateChanged(Qt::WindowStates oldState)
{
    QWidget* window = Widget();
    const Qt::WindowStates state = window->windowState();
    if (Normal(oldState) && Filling(state)) {
        asked_.assign({QSize(normalClientSize_.width(), normalClientSize_.height() + menuHeight_)});
        return;
    }
    if (!Filling(oldState) || !Normal(state))
        return;
    restoring_ = true;
    QTimer::singleShot(0, window, [this] { Restored(); });
}

void TForm::Restored()
{
    QWidget* window = Widget();
    if (!restoring_ || !Normal(window->windowState()))
        return;
    restoring_ = false;
    menuHeight_ = MenuHeight(normalClientSize_.width());
    const QSize size(normalClientSize_.width(), normalClientSize_.height() + menuHeight_);
    if (window->size() != size)
        AskSize(size);
    LayOut();
}

// Keeps the menu bar at the top and gives the client widget the rest; a
// menu bar of another height than the window was made for is fitted next.
void TForm::LayOut()
{
    QWidget* window = Widget();
    const int menuHeight = MenuHeight(window->width());
    if (menuBar_)
        menuBar_->setGeometry(0, 0, window->width(), menuHeight);
    client_->setGeometry(0, menuHeight, window->width(),
                         std::max(0, window->height() - menuHeight));
    if (menuHeight != menuHeight_)
        MenuChanged();
    ClientResized(client_->width(), client_->height());
}

void TForm::SetBorderStyle(TFormBorderStyle style)
{
    borderStyle_ = style;
    SetWindowFlags(style == TFormBorderStyle::bsNone ? Qt::Window | Qt::FramelessWindowHint
                                                     : Qt::Window);
}

void TForm::SetWindowFlags(Qt::WindowFlags flags)
{
    QWidget* window = Widget();
    const bool shown = window->isVisible();
    window->setWindowFlags(flags); // this hides a shown window
    if (shown)
        window->show();
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (menuBar_) {
        menuBar_->removeEventFilter(Widget());
        menuBar_->hide();
        menuBar_->setParent(nullptr);
    }
    const int width = ClientWidth(), height = ClientHeight();
    menuBar_ = menu ? menu->MenuBar() : nullptr;
    if (menuBar_) {
        menuBar_->setParent(Widget());
        menuBar_->installEventFilter(Widget());
        menuBar_->show();
    }
    SetClientSize(width, height);
}

void TForm::ColorChanged()
{
    TWinControl::ColorChanged();
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, ToQColor(Color()));
    client_->setPalette(palette);
}

// A hidden window opens on top; a shown one is brought to the front.
void TForm::Show()
{
    QWidget* window = Widget();
    if (!window->isVisible()) {
        window->show();
        return;
    }
    window->raise();
    window->activateWindow();
}

void TForm::Hide()
{
    Widget()->hide();
}

// Runs when the window is about to appear: places it, then OnShow.
void TForm::Showing()
{
    PlaceWindow();
    if (OnShow)
        RunEventHandler([this] { OnShow(this); });
}

void TForm::PlaceWindow()
{
    QRect area;
    QScreen* screen = nullptr;
    switch (Position) {
    case TPosition::poDesigned:
    case TPosition::poDefault:
        return;
    case TPosition::poMainFormCenter: {
        TForm* main = Application ? Application->MainForm() : nullptr;
        if (main && main != this) {
            area = main->Widget()->frameGeometry();
            screen = QGuiApplication::screenAt(area.center());
        }
        break;
    }
    case TPosition::poDesktopCenter:
        if ((screen = QGuiApplication::primaryScreen()))
            area = screen->virtualGeometry();
        break;
    case TPosition::poScreenCenter:
        break;
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (area.isNull() && screen)
        area = screen->geometry();
    centreArea_ = area;
    CentreFrame(area);
    Position = TPosition::poDesigned;
    AwaitFrame();
}

// Centres the window's frame over area, kept inside the work area's left
// and top edges.
void TForm::CentreFrame(const QRect& area)
{
    QWidget* window = Widget();
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    QScreen* screen = QGuiApplication::screenAt(area.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        frame.moveLeft(std::max(frame.left(), work.left()));
        frame.moveTop(std::max(frame.top(), work.top()));
    }
    placedAt_ = frame.topLeft();
    window->move(frame.topLeft());
}

// A window manager gives a window its frame only once it shows: a centred
// window is centred once more, on the frame it got, as soon as the frame is
// known, found by looking every few milliseconds for a while. A window
// moved away from where it was put (by the user's drag) stays where it is.
void TForm::FrameArrived(bool moved)
{
    QWidget* window = Widget();
    if (centreArea_.isNull() || !window->isVisible() ||
        window->frameGeometry().size() == window->size())
        return;
    const QRect area = std::exchange(centreArea_, QRect());
    if (moved && window->frameGeometry().topLeft() != placedAt_)
        return;
    CentreFrame(area);
}

// Looks for the frame of a window that waits to be centred on it.
void TForm::AwaitFrame()
{
    auto* timer = new QTimer(Widget());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [this, timer, ticks = 0]() mutable {
        FrameArrived(false);
        if (centreArea_.isNull() || ++ticks >= 400)
            timer->deleteLater();
    });
    timer->start();
}

void TForm::SetModalResult(TModalResult result)
{
    modalResult_ = result;
    if (modalLoop_ && result != mrNone)
        modalLoop_->quit();
}

TModalResult TForm::ShowModal()
{
    QWidget* window = Widget();
    modalResult_ = mrNone;
    window->setWindowModality(Qt::ApplicationModal);
    Show();
    QEventLoop loop;
    modalLoop_ = &loop;
    while (true) {
        if (Application->Terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone) {
            TCloseAction action = TCloseAction::caHide;
            if (OnClose)
                RunEventHandler([&] { OnClose(this, action); });
            if (action != TCloseAction::caNone)
                break;
            modalResult_ = mrNone;
        }
        Application->RunLoop(loop);
    }
    modalLoop_ = nullptr;
    window->hide();
    window->setWindowModality(Qt::NonModal);
    return modalResult_;
}

void TForm::Close()
{
    if (modalLoop_) {
        SetModalResult(mrCancel);
        return;
    }
    TCloseAction action = TCloseAction::caHide;
    if (OnClose)
        OnClose(this, action);
    if (action == TCloseAction::caNone)
        return;
    if (Application && Application->MainForm() == this)
        Application->Terminate();
    else
        Hide(); // forms here are never freed on close
}

void TForm::DoCreate()
{
    if (OnCreate)
        OnCreate(this);
}

void TForm::DoDestroy()
{
    if (OnDestroy)
        RunEventHandler([this] { OnDestroy(this); });
}
