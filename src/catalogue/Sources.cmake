zentavo_layer(zentavo_catalogue catalogue
  SOURCES
    CurrencyCatalogue.cpp
    CurrencyCatalogue.h
    CurrencyDisplayName.cpp
    CurrencyNameCase.cpp
    CurrencyNameCase.h
    IcuCurrencyName.cpp
    IcuCurrencyName.h
  LINKS zentavo_rtl)
target_compile_definitions(zentavo_catalogue PRIVATE ZENTAVO_ICU_MAJOR=${ZENTAVO_ICU_MAJOR})
