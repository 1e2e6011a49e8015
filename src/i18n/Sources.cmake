zentavo_layer(zentavo_i18n i18n
  SOURCES
    Languages.cpp
    Languages.h
    ProgramKey.cpp
    ProgramKey.h
    QtTranslations.cpp
    QtTranslations.h
    UiStrings.cpp
    UiStrings.h
  LINKS zentavo_registry zentavo_rtl)
