zentavo_layer(zentavo_data platform/data
  SOURCES
    DataSet.cpp
    DataSet.h
    DatabaseCopy.cpp
    DatabaseCopy.h
    DatabaseHeader.cpp
    DatabaseHeader.h
    FDConnection.cpp
    FDConnection.h
    FDQuery.cpp
    FDQuery.h
    ParameterNames.cpp
    ParameterNames.h
    RecordKey.cpp
    RecordKey.h
    SchemaCheck.cpp
    SchemaCheck.h
    SqlText.cpp
    SqlText.h
    SqliteStatement.cpp
    SqliteStatement.h
    StoredDate.cpp
    StoredDate.h
  LINKS zentavo_base zentavo_rtl PRIVATE_LINKS SQLite::SQLite3)
