#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in an
// interface language, from the translations that Qt installs beside itself
// (Debian's qt6-translations-l10n). A language Qt has no translation of
// leaves Qt's own English texts.

// Puts Qt's translations of language row i in force in place of the ones
// before; does nothing while no application object exists. True when a
// translation of that language was found.
bool UseQtTranslations(int i);
