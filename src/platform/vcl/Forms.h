#pragma once
// TForm: a top-level window whose client area is a plain widget, with the
// menu bar outside it. TApplication: the form factory and the message loop.

#include "platform/rtl/Exception.h"
#include "platform/vcl/Controls.h"

class TMainMenu;

enum class TPosition { poDesigned, poDefault, poMainFormCenter, poDesktopCenter, poScreenCenter };
enum class TFormBorderStyle { bsSizeable, bsNone, bsDialog, bsSingle };

class TForm : public TWinControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    QWidget* ClientWidget() const override;

    UnicodeString Caption() const;
    void SetCaption(const UnicodeString& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    TPosition Position = TPosition::poDefault;
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);

    void Show();
    void Hide();
    TModalResult ShowModal();
    void Close();
    TModalResult ModalResult = mrNone;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    std::function<void(TObject* Sender, TCloseAction& Action)> OnClose;
    TNotifyEvent OnDestroy;

    // Runs OnCreate; TApplication::CreateForm calls it after construction.
    void DoCreate();

private:
    TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
    TMainMenu* menu_ = nullptr;
    QWidget* client_ = nullptr;
};

class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize();
    bool MainFormOnTaskBar = false;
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
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();
    // The default exception display: the message, with a full stop added when
    // its last character comes after "." in code order.
    void ShowException(const Exception& e);

private:
    void FinishCreation(TForm* form);
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
};

extern TApplication* Application;
