#pragma once
// TForm: a top-level window whose client area is a plain widget, with the
// menu bar above it and outside it. TApplication: the form factory, the
// main form, the message loop and the default exception display.
//
// Every event handler that Qt calls runs through RunEventHandler, so an
// exception escaping a handler is shown and the message loop goes on.

#include "platform/rtl/Exception.h"
#include "platform/vcl/Controls.h"

#include <QRect>

#include <functional>
#include <vector>

class QEventLoop;
class QMenuBar;
class TMainMenu;

enum class TPosition { poDesigned, poDefault, poMainFormCenter, poDesktopCenter, poScreenCenter };
enum class TFormBorderStyle { bsSizeable, bsNone, bsSingle };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    // Destroys the owned components first, then the window.
    ~TForm() override;

    QWidget* ClientWidget() const override;

    UnicodeString Caption() const;
    void SetCaption(const UnicodeString& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    // Applied when the window is shown; a centring position then becomes
    // poDesigned, so later showings open where the window last stood.
    TPosition Position = TPosition::poDefault;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    // Shows the menu's menu bar above the client area; nullptr removes it.
    void SetMenu(TMainMenu* menu);
    // Replaces the window's flags; a shown window stays shown.
    void SetWindowFlags(Qt::WindowFlags flags);

    virtual void Show();
    void Hide();
    // Shows the form modally until its modal result is set (or it is closed,
    // which gives mrCancel); hides it and returns the result.
    TModalResult ShowModal();
    // Runs OnClose (Action caHide). The main form then ends the message
    // loop; any other form hides, unless OnClose chose caNone.
    void Close();
    void SetModalResult(TModalResult result);

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;
    TNotifyEvent OnDestroy;

    // Runs OnCreate; TApplication::CreateForm calls it after construction.
    void DoCreate();
    // Runs OnDestroy; the application calls it before it frees a form.
    void DoDestroy();

protected:
    void ColorChanged() override;

private:
    friend class FormWindow;
    void Showing();
    void PlaceWindow();
    void CentreFrame(const QRect& area);
    // moved: on a move event, which may be the user's.
    void FrameArrived(bool moved);
    void AwaitFrame();
    void LayOut();
    void Resized();
    void AskSize(const QSize& size);
    void AskAgain();
    void MenuChanged();
    void FitMenu();
    void StateChanged(Qt::WindowStates oldState);
    void Restored();
    int MenuHeight(int width) const;

    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    QPointer<QMenuBar> menuBar_; // goes null when the menu is destroyed
    QWidget* client_;
    int menuHeight_ = 0;       // the menu bar's height that the window's size is made for
    bool menuCheck_ = false;   // a look at the menu bar's height is to come
    QSize normalClientSize_;   // the client's size when neither maximised nor minimised
    bool restoring_ = false;   // back from maximised, the client's height not yet given back
    bool asking_ = false;      // within a resize the form asked for
    std::vector<QSize> asked_; // sizes asked for that the window manager has not yet reported
    QRect centreArea_;         // what a centred window is centred over until its frame arrives
    QPoint placedAt_;          // where the centring put the frame's top left
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
};

class TApplication : public TComponent {
public:
    // Becomes the global Application when none is set.
    TApplication();
    // Frees the forms it owns, running their OnDestroy first.
    ~TApplication() override;

    void Initialize();
    // The caption of message boxes; the application's name by default.
    UnicodeString Title;
    TForm* MainForm() const { return mainForm_; }

    // Creates a form of class T owned by the application, sets ref to it,
    // runs its OnCreate (an exception from it is shown and creation goes on)
    // and makes it the main form when none is set once its creation ends.
    template <class T> void CreateForm(T*& ref)
    {
        T* form = new T(this);
        ref = form;
        FinishCreation(form);
    }
    // Shows the main form and handles messages until Terminate. Returns at
    // once when there is no main form.
    void Run();
    // Ends the message loop (and any modal loop) after the current message.
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    // A modal message box (MB_* flags); returns the button (ID*).
    int MessageBox(const UnicodeString& Text, const UnicodeString& Caption, int Flags);
    // The default exception display: the message, with a full stop added when
    // its last character comes after "." in code order, titled with Title,
    // with the error icon and an OK button.
    void ShowException(const Exception& e);
    // How many exceptions ShowException has shown.
    int ExceptionsShown() const { return exceptionsShown_; }

    // Runs a loop of messages until Terminate or loop->quit().
    void RunLoop(QEventLoop& loop);

private:
    friend class TForm;
    // Sets Title to the application's name when it is empty.
    void DefaultTitle();
    void FinishCreation(TForm* form);
    void FormDestroyed(TForm* form);

    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    int exceptionsShown_ = 0;
    std::vector<QEventLoop*> loops_;
};

extern TApplication* Application;

// Runs handler; an exception escaping it is shown with
// Application->ShowException (any other exception as one with an empty
// message) instead of passing on.
void RunEventHandler(const std::function<void()>& handler);
