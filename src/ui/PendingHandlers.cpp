// Handlers of the main window whose behaviour is not built yet: each does
// nothing until its own file takes it over.

#include "ui/Zentavo.h"

void TForm62::BuildMenus() {}
void TForm62::LanguageItemClick(TObject*) {}
void TForm62::N3Click(TObject*) {}
void TForm62::N6Click(TObject*) {}
void TForm62::ApplyLanguage() {}
void TForm62::SetEditing(bool) {}
void TForm62::AdvSmoothSlider1Click(TObject*) {}
void TForm62::Timer1Timer(TObject*) {}
void TForm62::ApplyDisplayLayout() {}

UnicodeString TForm62::CurrentCurrency() { return UnicodeString(); }
void TForm62::LoadCurrencies(const UnicodeString&) {}
void TForm62::DBComboBoxEh1Change(TObject*) {}
void TForm62::DBEditEh2EditButtons0Click(TObject*, bool&) {}

void TForm62::LoadDenominations() {}
void TForm62::AdvSmoothButton2Click(TObject*) {}
void TForm62::AdvSmoothButton7Click(TObject*) {}
void TForm62::AdvSmoothButton8Click(TObject*) {}
void TForm62::AdvSmoothButton4Click(TObject*) {}

void TForm62::RecalcTotal() {}
void TForm62::SetTotal(Currency) {}
void TForm62::AdvStringGrid1KeyUp(TObject*, WORD&, TShiftState) {}

void TForm62::AdvStringGrid1EditChange(TObject*, int, int, const UnicodeString&) {}
void TForm62::AdvStringGrid1EditingDone(TObject*) {}
void TForm62::AdvSmoothButton1Click(TObject*) {}
void TForm62::AdvSmoothButton3Click(TObject*) {}
void TForm62::AdvSmoothButton5Click(TObject*) {}
void TForm62::RefreshHistory() {}

void TForm62::BackupItemClick(TObject*) {}
void TForm62::RestoreItemClick(TObject*) {}
