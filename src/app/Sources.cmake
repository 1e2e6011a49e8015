zentavo_layer(zentavo_app app WIDGETS
  SOURCES
    CommandLine.cpp
    CommandLine.h
    WinMain.cpp
    WinMain.h
  LINKS zentavo_ui zentavo_core zentavo_i18n zentavo_vcl zentavo_rtl)

# The executable is the process entry alone, always at bin/zentavo in the
# build tree (scripts/run starts it there).
add_executable(zentavo ${CMAKE_CURRENT_SOURCE_DIR}/app/Main.cpp)
target_link_libraries(zentavo PRIVATE zentavo_app)
set_target_properties(zentavo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
zentavo_check_includes(zentavo WIDGETS ${CMAKE_CURRENT_SOURCE_DIR}/app/Main.cpp)
