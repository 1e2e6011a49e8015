// The window's side of the currency list: the currency box filled from the
// core's list, its change handler and the plus button of the new-currency
// field. FCurrencyNames holds the stored names behind the box's entries.

#include "ui/Zentavo.h"

#include "core/Currencies.h"
#include "core/Settings.h"
#include "platform/vcl/DBComboBoxEh.h"
#include "platform/vcl/DBEditEh.h"

// The stored name behind the selected entry; the box's text, as typed,
// when no entry is selected.
UnicodeString TForm62::CurrentCurrency()
{
    return CurrentCurrencyName(FCurrencyNames, DBComboBoxEh1->ItemIndex(), DBComboBoxEh1->Text());
}

// Rebuilds the box from the core's list, selects its entry, then loads its
// denominations. The box's change events do nothing while FLoading is set;
// an error leaves the list as far as it got.
void TForm62::LoadCurrencies(const UnicodeString& selected)
{
    const UnicodeString wanted = selected;
    FLoading = true;
    try {
        FCurrencyNames.clear();
        DBComboBoxEh1->Items.Clear();
        const CurrencyList list = ReadCurrencyList(*MyQuery2, wanted);
        FCurrencyNames = list.Names;
        for (const QString& name : list.DisplayNames)
            DBComboBoxEh1->Items.Add(name);
        DBComboBoxEh1->SetItemIndex(list.Selected);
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
    const UnicodeString name = AddCurrency(*MyQuery2, DBEditEh2->Text());
    if (name.isEmpty())
        return;
    LoadCurrencies(name);
    WriteSetting("val", name);
}
