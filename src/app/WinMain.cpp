// WinMain: the program entry.

#include "app/WinMain.h"

#include "app/CommandLine.h"
#include "i18n/Languages.h"
#include "i18n/ProgramKey.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "ui/Unit2.h"
#include "ui/Zentavo.h"

namespace {

// A batch run ends with 1 once an error was shown, else with 0.
int BatchExitCode()
{
    return Application->ExceptionsShown() > 0 ? 1 : 0;
}

void Start()
{
    const UnicodeString settingsError = UseSettingsFile();
    const UnicodeString settingsNotice = SetAsideDamagedSettings();
    int language = FindLanguage(GetOptionValue("--lang"));
    if (language < 0)
        language = SavedLanguage();
    if (language < 0)
        language = SystemLanguage();
    SetCurrentLanguage(language);

    Application->Initialize();
    if (!settingsError.isEmpty())
        Application->ShowException(Exception(settingsError));
    if (!settingsNotice.isEmpty())
        ShowMessage(settingsNotice);
    Application->CreateForm(Form62);
    Application->CreateForm(Form2);

    const UnicodeString folder = GetFolderOptionValue("--shot");
    if (!folder.isEmpty()) {
        Form62->TakeScreenshots(folder);
        ExitProcess(BatchExitCode());
    }
    Application->Run();
}

} // namespace

// An exception from any step is shown, an Exception with its message, any
// other as one with an empty message; no message loop runs after it. A
// screenshot run is a batch run: its boxes go to standard error on any
// display, and it ends with 1 when it showed an error.
int WinMain()
{
    const bool batch = !GetOptionValue("--shot").isEmpty();
    SetUnattended(batch);
    RunEventHandler(Start);
    return batch ? BatchExitCode() : 0;
}
