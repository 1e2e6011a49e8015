zentavo_layer(zentavo_ui ui WIDGETS
  SOURCES
    Branding.cpp
    Branding.h
    CountingGrid.cpp
    CountingGrid.h
    DisplayLayout.cpp
    DisplayLayout.h
    EditSwitch.cpp
    GridLayout.cpp
    GridLayout.h
    MainWindowBackup.cpp
    MainWindowCurrencies.cpp
    MainWindowDatabase.cpp
    MainWindowDenominations.cpp
    MainWindowDesign.cpp
    MainWindowHistory.cpp
    MainWindowJournal.cpp
    MainWindowMenus.cpp
    MainWindowStartup.cpp
    MainWindowTexts.cpp
    MainWindowTotal.cpp
    Placement.h
    Screenshots.cpp
    Unit2.cpp
    Unit2.h
    Unit3.cpp
    Unit3.h
    WebAddress.cpp
    WebAddress.h
    Zentavo.h
  LINKS zentavo_core zentavo_catalogue zentavo_i18n zentavo_vcl zentavo_data zentavo_registry zentavo_rtl)
target_sources(zentavo_ui PRIVATE ${PROJECT_SOURCE_DIR}/resources/resources.qrc)
target_compile_definitions(zentavo_ui PRIVATE ZENTAVO_WEB_ADDRESS="${ZENTAVO_WEB_ADDRESS}")
