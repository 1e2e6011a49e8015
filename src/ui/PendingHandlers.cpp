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
void TForm62::AdvStringGrid1EditChange(TObject*, int, int, const UnicodeString&) {}
void TForm62::AdvStringGrid1EditingDone(TObject*) {}
void TForm62::AdvSmoothButton1Click(TObject*) {}
void TForm62::AdvSmoothButton3Click(TObject*) {}
void TForm62::AdvSmoothButton5Click(TObject*) {}
void TForm62::RefreshHistory() {}
