// TApplication: creation of forms with the main-form rule, the message loop
// over QEventLoop, message boxes through the dialog seam, and the default
// exception display. Also the process's Qt application, its argument list
// and ExitProcess.

#include "platform/vcl/Application.h"

#include "platform/vcl/DesignFonts.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

// During this construction the global is still null, so the constructor stores this first instance
// in it, and the assignment then stores the same pointer again.
TApplication* Application = new TApplication; // RunInQtApplication frees it

TApplication::TApplication() : TComponent(nullptr)
{
    // A later TApplication leaves the global pointing at the one already set.
    if (!Application)
        Application = this;
}

TApplication::~TApplication()
{
    // Every owned form gets DoDestroy, from the last owned to the first, while all of its siblings
    // still exist; only after that does DestroyComponents delete them.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* form = dynamic_cast<TForm*>(Components(i)))
            form->DoDestroy();
    DestroyComponents();
    // The global is cleared only when it names this instance, so destroying some other
    // TApplication leaves it alone.
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize()
{
    DefaultTitle();
}

void TApplication::DefaultTitle()
{
    // A Title set before this call is kept; only an empty one takes the Qt application's name.
    if (Title.isEmpty())
        Title = QCoreApplication::applicationName();
}

void TApplication::FinishCreation(TForm* form)
{
    // An exception thrown by the form's creation handler is shown, not propagated. The form still
    // counts, and the first one to finish creating becomes the main form.
    RunEventHandler([form] { form->DoCreate(); });
    if (!mainForm_)
        mainForm_ = form;
}

void TApplication::FormDestroyed(TForm* form)
{
    // Once the main form is gone, a later Run has nothing to show and returns at once.
    if (mainForm_ == form)
        mainForm_ = nullptr;
}

void TApplication::Run()
{
    // Without a main form no loop is entered.
    if (!mainForm_)
        return;
    mainForm_->Show();
    // Each pass enters a fresh loop, so a loop that is quit while not terminated is followed by
    // another. Only Terminate ends Run.
    while (!terminated_) {
        QEventLoop loop;
        RunLoop(loop);
    }
}

void TApplication::RunLoop(QEventLoop& loop)
{
    // After Terminate no loop would ever be quit, so none is entered.
    if (terminated_)
        return;
    // loops_ holds every loop now running, nested ones included, so Terminate can quit them all.
    // Each loop is removed once its exec returns.
    loops_.push_back(&loop);
    loop.exec();
    std::erase(loops_, &loop);
}

void TApplication::Terminate()
{
    // The flag is set before the quits, so each caller that regains control sees it and starts no
    // further loop.
    terminated_ = true;
    for (QEventLoop* loop : loops_)
        loop->quit();
}

void TApplication::ProcessMessages()
{
    // Handles the events already pending and returns; it does not wait for new ones.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::MessageBox(const UnicodeString& Text, const UnicodeString& Caption, int Flags)
{
    TDialogRequest request;
    request.Kind = TDialogKind::Message;
    request.Caption = Caption;
    request.Text = Text;
    request.Flags = Flags;
    return RunDialog(request).Button;
}

void TApplication::ShowException(const Exception& e)
{
    ++exceptionsShown_;
    UnicodeString message = e.Message;
    // A period is added only when the last character's code is above '.'. For example, "Disk full"
    // becomes "Disk full.", while "Done." and "Stop!" stay as they are.
    if (!message.isEmpty() && message.back() > QChar('.'))
        message += '.';
    // Title is filled in here too, in case Initialize never ran.
    DefaultTitle();
    MessageBox(message, Title, MB_OK | MB_ICONSTOP);
}

void RunEventHandler(const std::function<void()>& handler)
{
    // An exception escaping the handler is shown and never rethrown. One that is not an Exception
    // shows an empty message.
    try {
        handler();
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(UnicodeString()));
    }
}

namespace {

std::optional<QStringList>& ParamOverride()
{
    // Set only through SetParamList; while set, it outranks both other sources.
    static std::optional<QStringList> arguments;
    return arguments;
}

// The process's arguments as RunInQtApplication took them.
QStringList& ProcessArguments()
{
    static QStringList arguments;
    return arguments;
}

// Outside RunInQtApplication, as in the tests, the Qt application's.
QStringList Params()
{
    // The order is the test override, then the process's own arguments, then the Qt application's.
    if (ParamOverride())
        return *ParamOverride();
    if (!ProcessArguments().isEmpty())
        return ProcessArguments();
    return QCoreApplication::arguments();
}

} // namespace

bool DisplayAvailable()
{
    // Only the environment is checked; whether the display answers is not tested here.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int RunInQtApplication(int argc, char** argv, const char* name, int (*entry)())
{
    // Cleared first, so a second call does not append to the first call's arguments.
    ProcessArguments().clear();
    for (int i = 0; i < argc; ++i)
        ProcessArguments() << QString::fromLocal8Bit(argv[i]);
    // Qt gets the program's path alone, so it takes none of the arguments
    // away and applies none of its options (-reverse, -platform, -style).
    int qtArgc = argc > 0 ? 1 : 0;
    // A null-terminated argument vector of at most the program's path, matching qtArgc.
    char* qtArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication qt(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false); // the forms end the loop
    QApplication::setApplicationName(name);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    RegisterDesignFonts();
    const int result = entry();
    // The forms are deleted with Application while the QApplication still exists; qt is destroyed
    // only when this function returns.
    delete Application;
    return result;
}

int ParamCount()
{
    // For {"prog", "-a", "b"} this gives 2. An empty list gives 0, not -1.
    return std::max<int>(0, int(Params().size()) - 1);
}

UnicodeString ParamStr(int i)
{
    // One copy is taken, so the bounds check and the read both see the same list.
    const QStringList arguments = Params();
    return i >= 0 && i < arguments.size() ? arguments[i] : UnicodeString();
}

void SetParamList(const QStringList& arguments)
{
    if (arguments.isEmpty())
        ParamOverride().reset();
    else
        ParamOverride() = arguments;
}

void ExitProcess(unsigned exitCode)
{
    // Every open output stream is flushed, since _exit runs no atexit handlers and no destructors.
    // Only the low eight bits reach the system: 257 exits with 1.
    std::fflush(nullptr);
    ::_exit(int(exitCode & 0xFF));
}
