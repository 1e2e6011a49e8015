zentavo_layer(zentavo_core core
  SOURCES
    Backup.cpp
    Backup.h
    CountRows.h
    Currencies.cpp
    Currencies.h
    DataFile.cpp
    DataFile.h
    Database.cpp
    Database.h
    Denominations.cpp
    Denominations.h
    History.cpp
    History.h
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
    Total.h
  LINKS zentavo_catalogue zentavo_i18n zentavo_data zentavo_registry zentavo_rtl)
