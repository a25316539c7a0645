# Qt on Windows is a set of shared libraries, which go beside the programs so that a user can
# replace them (the LGPL's terms): the libraries the programs import, and the plugins they load
# from the folders beside them (the Windows platform, the offscreen one for runs without a
# desktop, the native style, and the reader of the .ico and .cur pointer files).
set(QUILLERY_QT_LIBRARIES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network)
set(QUILLERY_QT_PLUGINS
  Qt6::QWindowsIntegrationPlugin platforms
  Qt6::QOffscreenIntegrationPlugin platforms
  Qt6::QWindowsVistaStylePlugin styles
  Qt6::QICOPlugin imageformats)

# quillery_qt_runtime(VARIABLE [TARGETS...]): the Qt runtime's files, with the libraries of
# TARGETS too (Qt6::Test for the tests), as "file|folder" entries, the folder relative to the
# programs' own.
function(quillery_qt_runtime variable)
  set(entries)
  set(pairs)
  foreach(target IN LISTS QUILLERY_QT_LIBRARIES ARGN)
    list(APPEND pairs ${target} .)
  endforeach()
  list(APPEND pairs ${QUILLERY_QT_PLUGINS})
  while(pairs)
    list(POP_FRONT pairs target folder)
    get_target_property(file ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT file)
      get_target_property(file ${target} IMPORTED_LOCATION)
    endif()
    if(NOT file)
      message(FATAL_ERROR "No library file for ${target}")
    endif()
    list(APPEND entries "${file}|${folder}")
  endwhile()
  set(${variable} ${entries} PARENT_SCOPE)
endfunction()

# Copies the Qt runtime into FOLDER, where the build runs programs from.
function(quillery_copy_qt_runtime folder)
  quillery_qt_runtime(entries ${ARGN})
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 subfolder)
    file(COPY ${file} DESTINATION ${folder}/${subfolder})
  endforeach()
endfunction()

# The installer and the portable archive hold the same beside the programs, with the licence
# Qt is under: the LGPL version 3, and the GPL version 3 it adds its permissions to.
function(quillery_install_qt_runtime)
  quillery_qt_runtime(entries)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 file)
    list(GET entry 1 subfolder)
    install(FILES ${file} DESTINATION ${subfolder})
  endforeach()
  install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION . RENAME Qt-LGPL-3.0.txt)
  install(FILES /usr/share/common-licenses/GPL-3 DESTINATION . RENAME Qt-GPL-3.0.txt)
endfunction()
