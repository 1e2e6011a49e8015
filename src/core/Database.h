#pragma once
// The database file's maintenance: the currency names that every opening
// removes with their denominations.

constexpr int LegacyCurrencyCount = 4;
extern const char16_t* const LegacyCurrencyNames[LegacyCurrencyCount];
