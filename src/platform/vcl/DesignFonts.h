#pragma once
// The fonts the forms are designed in: "Tahoma", "Arial" and "Courier New".
// Fontconfig's aliases serve Arial and Courier New from metric-compatible
// fonts (Liberation). A metric-compatible Tahoma (Wine's) lies outside the
// font path, so it is registered with Qt when the system has no Tahoma.
// Without any of them Qt's fallback fonts stand in: the program still runs.

#include "platform/rtl/UnicodeString.h"

// The folder of Wine's Tahoma on Debian.
inline constexpr const char* WineFontFolder = "/usr/share/wine/fonts";

// Registers "tahoma.ttf" and "tahomabd.ttf" of folder when Qt knows no
// Tahoma; a missing file is skipped. Returns whether Tahoma is known
// afterwards. Needs the QGuiApplication.
bool RegisterDesignFonts(const UnicodeString& folder = WineFontFolder);
