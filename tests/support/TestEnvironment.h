#pragma once
// Test support: every test runs in a fresh temporary folder that stands in
// for the user's home, XDG folders and data folder. When a test ends, the
// process-wide settings it may have changed are reset: English, the system
// clock, no command line and the real executable folder. Each test binary
// links one layer and those below it; what a layer below the one tested
// does not hold is left alone.

#include <QString>

#include <utility>
#include <vector>

namespace testenv {

// The per-test temporary folder (HOME); removed with all it holds when the
// test ends.
QString Root();
// Removes the folder and everything in it, whatever the bytes of the names
// in it; true when nothing is left.
bool RemoveTree(const QString& path);
// The settings file and the database file the program uses in that folder.
QString SettingsFile();
QString DataFile();
// Sets or unsets an environment variable for the rest of the test.
void SetEnv(const char* name, const QString& value);
void UnsetEnv(const char* name);
// Clears every locale variable (LANGUAGE, LC_*, LANG).
void ClearLocale();

// Locale variables and their values; a null value leaves its variable unset.
using LocaleSettings = std::vector<std::pair<const char*, QString>>;
// Clears every locale variable, then sets these.
void UseLocale(const LocaleSettings& settings);

// Installs the per-test folders and resets, and gives the settings store
// its file in the test's configuration folder; called once, by the main.
void InstallFreshFolders();

} // namespace testenv
