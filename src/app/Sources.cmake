zentavo_layer(zentavo_app app
  SOURCES
    CommandLine.cpp
    CommandLine.h
    WinMain.cpp
    WinMain.h
  LINKS zentavo_ui zentavo_core zentavo_i18n zentavo_vcl zentavo_rtl)

# The executable is the process entry alone.
add_executable(zentavo ${CMAKE_CURRENT_SOURCE_DIR}/app/Main.cpp)
target_link_libraries(zentavo PRIVATE zentavo_app)
