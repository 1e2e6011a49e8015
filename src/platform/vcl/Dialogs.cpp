// The dialog seam and the real Qt dialogs behind it.

#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSet>

#include <cstdio>

namespace {

TDialogResponder& Responder()
{
    static TDialogResponder responder;
    return responder;
}

// A box's buttons and their results, the default button first.
std::vector<std::pair<QMessageBox::StandardButton, int>> Buttons(int flags)
{
    if ((flags & 0xF) == MB_YESNO)
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    return {{QMessageBox::Ok, IDOK}};
}

// The window the last dialog opened over.
QPointer<QWidget>& LastWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget* Shown(QWidget* window)
{
    return window && window->isVisible() ? window : nullptr;
}

// The window that asks for a dialog: the active one, else the one the last
// dialog opened over.
QWidget* AskingWindow()
{
    if (QWidget* active = Shown(QApplication::activeWindow()))
        return active;
    return Shown(LastWindow());
}

// The shown window of the form that owns a component, or nullptr.
QWidget* OwnerWindow(const TComponent* component)
{
    for (const TComponent* owner = component->Owner(); owner; owner = owner->Owner())
        if (const auto* form = dynamic_cast<const TForm*>(owner))
            return Shown(form->Widget());
    return nullptr;
}

TDialogAnswer RealMessageBox(const TDialogRequest& request)
{
    QMessageBox box(request.Window);
    box.setWindowTitle(request.Caption);
    box.setText(request.Text);
    box.setIcon((request.Flags & 0xF0) == MB_ICONERROR ? QMessageBox::Critical
                                                       : QMessageBox::NoIcon);
    const auto buttons = Buttons(request.Flags);
    for (const auto& [button, id] : buttons)
        box.addButton(button);
    box.setDefaultButton(buttons.front().first);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, id] : buttons)
        if (clicked == box.button(button))
            return {id, {}};
    // Closed without a button: OK alone, else No (the last button).
    return {buttons.back().second, {}};
}

bool& Unattended()
{
    static bool unattended = false;
    return unattended;
}

// True in an unattended run and on a Qt platform that shows nothing to a
// user: nobody can answer.
bool NobodyToAsk()
{
    const QString platform = QApplication::platformName();
    return Unattended() || platform == QLatin1String("offscreen") ||
           platform == QLatin1String("minimal");
}

// The box's title and text on standard error, answered with its default
// button. An error already written is not written again: a run that meets
// one fault at several steps reports it once.
TDialogAnswer MessageOnStandardError(const TDialogRequest& request)
{
    static QSet<QByteArray> errorsWritten;
    const QByteArray text =
        QStringLiteral("%1: %2\n").arg(request.Caption, request.Text).toLocal8Bit();
    const bool error = (request.Flags & 0xF0) == MB_ICONERROR;
    const bool repeated = error && errorsWritten.contains(text);
    if (error)
        errorsWritten.insert(text);
    if (!repeated) {
        std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
        std::fflush(stderr);
    }
    return {Buttons(request.Flags).front().second, {}};
}

// "Text (*.a)|*.a;*.b" in Qt's form: one "Text (*.a *.b)" per pair.
QStringList NameFilters(const UnicodeString& filter)
{
    QStringList result;
    const QStringList parts = filter.split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
        const QString description = parts[i];
        result << (description.contains("(" + patterns + ")")
                       ? description
                       : description + " (" + patterns + ")");
    }
    return result;
}

TDialogAnswer RealFileDialog(const TDialogRequest& request)
{
    QFileDialog dialog(request.Window, request.Caption, request.InitialDir);
    const bool save = request.Kind == TDialogKind::SaveFile;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Options & ofFileMustExist ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
    if (!(request.Options & ofOverwritePrompt))
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(request.Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.DefaultExt);
    if (!request.FileName.isEmpty())
        dialog.selectFile(request.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {IDCANCEL, {}};
    return {IDOK, dialog.selectedFiles().first()};
}

} // namespace

TDialogResponder SetDialogResponder(TDialogResponder responder)
{
    TDialogResponder previous = std::move(Responder());
    Responder() = std::move(responder);
    return previous;
}

void SetUnattended(bool unattended)
{
    Unattended() = unattended;
}

TDialogAnswer RunDialog(const TDialogRequest& request)
{
    TDialogRequest asked = request;
    if (!asked.Window)
        asked.Window = AskingWindow();
    LastWindow() = asked.Window;
    if (Responder())
        return Responder()(asked);
    if (asked.Kind != TDialogKind::Message)
        return RealFileDialog(asked);
    return NobodyToAsk() ? MessageOnStandardError(asked) : RealMessageBox(asked);
}

void ShowMessage(const UnicodeString& Msg)
{
    Application->MessageBox(Msg, Application->Title, MB_OK);
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TOpenDialog(AOwner, TDialogKind::OpenFile) {}

TOpenDialog::TOpenDialog(TComponent* AOwner, TDialogKind kind) : TComponent(AOwner), kind_(kind) {}

bool TOpenDialog::Execute()
{
    TDialogRequest request;
    request.Kind = kind_;
    request.Caption = Title;
    request.Filter = Filter;
    request.DefaultExt = DefaultExt;
    request.FileName = FileName;
    request.InitialDir = InitialDir;
    request.Options = Options;
    request.Window = OwnerWindow(this);
    const TDialogAnswer answer = RunDialog(request);
    if (answer.Button != IDOK || answer.FileName.isEmpty())
        return false;
    QString chosen = answer.FileName;
    if (!DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += "." + DefaultExt;
    // A dialog that needs an existing file never accepts a name where
    // nothing is; what stands there is for the caller to look at.
    if ((Options & ofFileMustExist) && !QFileInfo::exists(chosen))
        return false;
    FileName = QFileInfo(chosen).absoluteFilePath();
    return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner, TDialogKind::SaveFile) {}
