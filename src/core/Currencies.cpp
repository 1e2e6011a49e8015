// The currency list of the main window: the stored names behind the
// currency box's entries, the current currency, the rebuild of the list,
// a new choice in the box and the addition of a currency by name.
//
// The box shows display names; FCurrencyNames holds, entry for entry, the
// names stored in vname, which every statement and the setting "val" use.

#include "core/Zentavo.h"

#include "catalogue/CurrencyCatalogue.h"
#include "catalogue/CurrencyNameCase.h"
#include "core/Settings.h"
#include "core/Statements.h"
#include "i18n/Languages.h"
#include "platform/data/FDQuery.h"
#include "platform/rtl/Trim.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"

// The stored name behind the selected entry; the box's text, as typed,
// when no entry is selected.
UnicodeString TForm62::CurrentCurrency()
{
    const int i = DBComboBoxEh1->ItemIndex();
    if (i >= 0 && i < int(FCurrencyNames.size()))
        return FCurrencyNames[size_t(i)];
    return DBComboBoxEh1->Text();
}

// Rebuilds the list: the catalogue currencies whose code is stored (found
// ignoring case), in catalogue order and written as the catalogue writes
// them, then every stored name that is not exactly a catalogue code, oldest
// first. Selects the entry stored exactly as selected, else the first one,
// then loads its denominations. The box's change events do nothing while
// FLoading is set; an error leaves the list as far as it got.
void TForm62::LoadCurrencies(const UnicodeString& selected)
{
    const UnicodeString wanted = selected;
    FLoading = true;
    try {
        FCurrencyNames.clear();
        DBComboBoxEh1->Items.Clear();
        MyQuery2->Close();
        MyQuery2->SetSQL("SELECT VN_NAME FROM vname ORDER BY VN_ID");
        const QStringList stored = FirstColumnTexts(*MyQuery2);

        for (int i = 0; i < CatalogueCount(); ++i) {
            const UnicodeString code = QString::fromUtf16(CatalogueEntry(i).Code);
            if (ContainsNameIgnoringCase(stored, code))
                FCurrencyNames.push_back(code);
        }
        for (const QString& name : stored)
            if (!FindCatalogueEntry(name))
                FCurrencyNames.push_back(name);

        const char* locale = LanguageLocale(CurrentLanguage());
        int index = -1;
        for (size_t j = 0; j < FCurrencyNames.size(); ++j) {
            if (FCurrencyNames[j] == wanted)
                index = int(j);
            DBComboBoxEh1->Items.Add(CurrencyDisplayName(FCurrencyNames[j], locale));
        }
        if (index < 0 && !FCurrencyNames.empty())
            index = 0;
        DBComboBoxEh1->SetItemIndex(index);
    } catch (...) {
        FLoading = false;
        throw;
    }
    FLoading = false;
    LoadDenominations();
}

// Every change of the box, a typed text included, reloads the grid and
// makes the current currency the remembered one.
void TForm62::DBComboBoxEh1Change(TObject*)
{
    if (FLoading)
        return;
    LoadDenominations();
    WriteSetting("val", CurrentCurrency());
}

// Adds the trimmed name unless a currency of exactly that name is stored,
// then selects and remembers it. An empty name does nothing.
void TForm62::DBEditEh2EditButtons0Click(TObject*, bool&)
{
    const UnicodeString name = Trim(DBEditEh2->Text());
    if (name.isEmpty())
        return;
    MyQuery2->Close();
    MyQuery2->SetSQL("INSERT INTO vname (VN_NAME) SELECT :name WHERE NOT EXISTS (SELECT 1 FROM "
                     "vname WHERE VN_NAME=:name)");
    MyQuery2->ParamByName("name")->SetAsWideString(name);
    MyQuery2->ExecSQL();
    LoadCurrencies(name);
    WriteSetting("val", name);
}
