# Checks the #include lines of a layer's files (cmake -P):
#   -DFILES=<files>       the sources and headers, separated by "|"
#   -DGUI_DIR=<dir>       Qt's QtGui header folder
#   -DWIDGETS_DIR=<dir>   Qt's QtWidgets header folder
#   -DALLOW_WIDGETS=ON    the layer may include Qt Gui and Qt Widgets headers
#   -DSTAMP=<file>        touched when every line passes
# An include that climbs out of its folder ("..") always fails; a Qt Gui or
# Qt Widgets header fails outside the layers that allow them.

string(REPLACE "|" ";" files "${FILES}")
set(errors "")
foreach(file IN LISTS files)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    if(header MATCHES "(^|/)\\.\\.(/|$)")
      string(APPEND errors "${file}: ${line}: an include climbs out of its folder\n")
    elseif(NOT ALLOW_WIDGETS AND (header MATCHES "^QtWidgets/" OR EXISTS "${WIDGETS_DIR}/${header}"))
      string(APPEND errors "${file}: ${line}: Qt Widgets headers belong to platform/vcl and ui\n")
    elseif(NOT ALLOW_WIDGETS AND (header MATCHES "^QtGui/" OR EXISTS "${GUI_DIR}/${header}"))
      string(APPEND errors "${file}: ${line}: Qt Gui headers belong to platform/vcl and ui\n")
    endif()
  endforeach()
endforeach()
if(errors)
  message(FATAL_ERROR "${errors}")
endif()
file(TOUCH "${STAMP}")
