zentavo_layer(zentavo_core core
  SOURCES
    Backup.cpp
    Currencies.cpp
    DataFile.cpp
    DataFile.h
    Database.cpp
    Database.h
    Denominations.cpp
    History.cpp
    Journal.cpp
    JournalLines.cpp
    JournalLines.h
    RestoreChecks.cpp
    RestoreChecks.h
    Schema.h
    Settings.cpp
    Settings.h
    Statements.cpp
    Statements.h
    Total.cpp
    Zentavo.h
  LINKS zentavo_catalogue zentavo_i18n zentavo_vcl zentavo_data zentavo_registry zentavo_rtl)
