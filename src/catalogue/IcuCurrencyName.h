#pragma once
// ICU's ucurr_getName, reached at run time: ICU is not linked, its common
// library and the function's versioned symbol carry the ICU major version
// the program is built against. The function is sought once per process, at
// the first call of IcuCurrencyNameFunction; found or not, the answer then
// stays for good, so a failure is never retried. A library that yields the
// function stays loaded.

#include <cstdint>
#include <string>
#include <vector>

// ucurr_getName(currency, locale, nameStyle, isChoiceFormat, len, status):
// ICU's UTF-16 name of a currency, which ICU owns, len characters long, or
// null; status above 0 is an error, 0 or below success or a warning.
using UcurrGetName = const char16_t* (*)(const char16_t* currency, const char* locale,
                                         int32_t nameStyle, int8_t* isChoiceFormat, int32_t* len,
                                         int32_t* status);

constexpr int32_t IcuLongName = 1; // UCURR_LONG_NAME

// The function, or null when no library yields it.
UcurrGetName IcuCurrencyNameFunction();

// The symbol from the first of the libraries to try that yields it, or null;
// that library stays loaded. Each call searches again.
void* FindIcuSymbol(const char* symbol);

// The libraries tried, in order, and the symbol sought in each.
std::vector<std::string> DefaultIcuLibraries();
const char* IcuCurrencyNameSymbol();
// The versioned symbol of ICU's u_strFoldCase in the same libraries.
const char* IcuCaseFoldingSymbol();

// For tests: make ICU unsought again, with libraries as the ones to try.
void ResetIcuResolution(const std::vector<std::string>& libraries);
// For tests: make ICU sought, with function (null for none) as what it found.
void SetIcuCurrencyNameFunction(UcurrGetName function);
// How many libraries were tried since the last reset.
int IcuLibrariesTried();
