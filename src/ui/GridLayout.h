#pragma once
// The history grid's layout in the registry key "\Software\Zentavo\GData",
// in the grid's subkey "TForm62DBGridEh1": restored at start-up, saved when
// the main window closes.

class TForm62;

// Restores the columns' order, widths and visibility (not the sort markers,
// not the row height).
void RestoreHistoryGridLayout(TForm62& form);
void SaveHistoryGridLayout(TForm62& form);
