#pragma once
// The user's number and date formats, from the POSIX locale environment:
// the decimal separator from LC_NUMERIC, the date and time formats and the
// texts they use from LC_TIME (each through LC_ALL and LANG as usual).
// A category that names no locale, or one Qt does not know, gets en-US,
// the usual default of a Windows installation. Years in the short date
// format have four digits, so that the year of a stored record is plain.
// The formats hold no bidi control characters (U+200E, U+200F, U+061C,
// U+202A to U+202E, U+2066 to U+2069), which some right-to-left locales put
// between a date's fields: a date reads the same in a left-to-right line.

#include "platform/rtl/UnicodeString.h"

#include <QLocale>

struct TFormatSettings {
    UnicodeString DecimalSeparator;
    UnicodeString ShortDateFormat; // QLocale date format syntax, with four-digit years
    UnicodeString LongTimeFormat;  // QLocale time format syntax, with seconds, without a zone
    QLocale TimeLocale;            // month names and AM/PM texts of the dates
};

// The settings in force now. The environment is read at every call, so a
// change of the locale variables takes effect at once.
TFormatSettings FormatSettings();

// A date format whose two-digit years are four-digit ones: "M/d/yy" gives
// "M/d/yyyy"; "dd.MM.yyyy" and quoted literals stay as they are.
UnicodeString WithFourDigitYears(const UnicodeString& dateFormat);

// A time format without its time-zone fields: "h:mm:ss AP t" gives
// "h:mm:ss AP", "H:mm:ss (t)" "H:mm:ss".
UnicodeString WithoutTimeZone(const UnicodeString& timeFormat);

// The long time format: the locale's numeric time with seconds, which is
// its short time format with the seconds after the minutes, across the
// separator that stands between its hours and minutes ("AP h:mm" gives
// "AP h:mm:ss", "HH.mm" "HH.mm.ss"); Qt's own long format is worded in some
// locales ("AP h시 m분 s초 t"). A short format that holds seconds already
// stays as it is; one whose hours and minutes are not one character apart
// ("HH 'h' mm") gives the long format without its time zone.
UnicodeString LongTimeFormat(const UnicodeString& shortTimeFormat,
                             const UnicodeString& longTimeFormat);

// The text without bidi control characters.
UnicodeString WithoutBidiControls(UnicodeString text);
