// The history grid's layout: one registry accessor per operation, on the
// key "GData" below the program's key, created when missing.

#include "ui/GridLayout.h"

#include "i18n/ProgramKey.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/DBGridEh.h"
#include "ui/Zentavo.h"

namespace {

// The grid keeps its values in a subkey named by the form's class and its
// own name, with nothing between.
UnicodeString GridSection(const TForm62& form)
{
    return "TForm62" + form.DBGridEh1->Name;
}

// The result of the open is not looked at: the grid's reads then find
// nothing and its writes report their failure.
void OpenLayoutKey(TRegIniFile& ini)
{
    ini.RootKey = HKEY_CURRENT_USER;
    ini.OpenKey(UnicodeString(ProgramRegistryKey) + "\\GData", true);
}

} // namespace

void RestoreHistoryGridLayout(TForm62& form)
{
    TRegIniFile ini("");
    OpenLayoutKey(ini);
    form.DBGridEh1->RestoreGridLayout(ini, GridSection(form),
                                      grpColIndexEh | grpColWidthsEh | grpColVisibleEh);
}

void SaveHistoryGridLayout(TForm62& form)
{
    TRegIniFile ini("");
    OpenLayoutKey(ini);
    form.DBGridEh1->SaveGridLayout(ini, GridSection(form));
}
