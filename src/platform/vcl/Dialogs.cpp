// The dialog seam and the real Qt dialogs behind it.

#include "platform/vcl/Dialogs.h"

#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

TDialogResponder& Responder()
{
    static TDialogResponder responder;
    return responder;
}

TDialogAnswer RealMessageBox(const TDialogRequest& request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.Caption);
    box.setText(request.Text);
    box.setIcon((request.Flags & 0xF0) == MB_ICONERROR ? QMessageBox::Critical
                                                       : QMessageBox::NoIcon);
    std::vector<std::pair<QMessageBox::StandardButton, int>> buttons;
    if ((request.Flags & 0xF) == MB_YESNO)
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    else
        buttons = {{QMessageBox::Ok, IDOK}};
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
    QFileDialog dialog(QApplication::activeWindow(), request.Caption, request.InitialDir);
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

TDialogAnswer RunDialog(const TDialogRequest& request)
{
    if (Responder())
        return Responder()(request);
    return request.Kind == TDialogKind::Message ? RealMessageBox(request) : RealFileDialog(request);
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
    const TDialogAnswer answer = RunDialog(request);
    if (answer.Button != IDOK || answer.FileName.isEmpty())
        return false;
    QString chosen = answer.FileName;
    if (!DefaultExt.isEmpty() && QFileInfo(chosen).suffix().isEmpty())
        chosen += "." + DefaultExt;
    // A dialog that needs an existing file never accepts another one.
    if ((Options & ofFileMustExist) && !QFileInfo(chosen).isFile())
        return false;
    FileName = QFileInfo(chosen).absoluteFilePath();
    return true;
}

TSaveDialog::TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner, TDialogKind::SaveFile) {}
