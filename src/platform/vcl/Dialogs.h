#pragma once
// Message boxes and file dialogs. Every one of them goes through one seam:
// while a responder is installed it answers in place of the user (and can
// keep what was asked); without one they are real Qt dialogs, centred over
// the window that asked for them. In an
// unattended run, and on a Qt platform without a user (offscreen, minimal),
// a message box writes its title and text to standard error and takes its
// default button instead.

#include "platform/base/Classes.h"

#include <functional>

class QWidget;

// Message box flags and results, as the Windows call takes and gives them.
constexpr int MB_OK = 0x0;
constexpr int MB_YESNO = 0x4;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = MB_ICONERROR;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum TOpenOption : unsigned {
    ofOverwritePrompt = 1,
    ofHideReadOnly = 2,
    ofFileMustExist = 4,
    ofEnableSizing = 8,
};
using TOpenOptions = unsigned; // a set of TOpenOption bits

enum class TDialogKind { Message, OpenFile, SaveFile };

// What a dialog asks. Message: Caption, Text, Flags. File dialogs: Caption
// (the title), Filter ("Description|*.ext|..."), DefaultExt, FileName
// (proposed), InitialDir, Options. Window: the window that asks, which the
// dialog opens over; RunDialog gives a request without one the window that
// is active, else the one the dialog before it opened over (right after a
// dialog closes, the window manager has not yet made the window below it
// active again).
struct TDialogRequest {
    TDialogKind Kind = TDialogKind::Message;
    UnicodeString Caption;
    UnicodeString Text;
    int Flags = MB_OK;
    UnicodeString Filter;
    UnicodeString DefaultExt;
    UnicodeString FileName;
    UnicodeString InitialDir;
    TOpenOptions Options = 0;
    QWidget* Window = nullptr;
};

// The user's answer: the button (IDOK, IDCANCEL, IDYES, IDNO) and, for a
// file dialog answered with IDOK, the chosen file.
struct TDialogAnswer {
    int Button = IDOK;
    UnicodeString FileName;
};

using TDialogResponder = std::function<TDialogAnswer(const TDialogRequest&)>;

// Installs responder (an empty one restores the real dialogs); returns the
// one it replaces.
TDialogResponder SetDialogResponder(TDialogResponder responder);
// Marks the run as unattended (a batch run nobody watches, on any display)
// or attended again.
void SetUnattended(bool unattended);
// Asks the responder, else shows the real dialog (a message box without a
// user: standard error and the default button, Yes of Yes and No).
TDialogAnswer RunDialog(const TDialogRequest& request);

// The plain notice: the text, an OK button, the application's title.
void ShowMessage(const UnicodeString& Msg);

// An open-file dialog, over the window of the form that owns it. Execute
// returns true when the user chose a file, whose full path is then
// FileName.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* AOwner);

    bool Execute();

    UnicodeString FileName;
    UnicodeString Filter;
    UnicodeString DefaultExt; // added to a name given without an extension
    UnicodeString InitialDir;
    UnicodeString Title;
    TOpenOptions Options = ofHideReadOnly | ofEnableSizing;

protected:
    TOpenDialog(TComponent* AOwner, TDialogKind kind);

private:
    TDialogKind kind_;
};

// A save-file dialog; with ofOverwritePrompt it asks before it accepts an
// existing file.
class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* AOwner);
};
