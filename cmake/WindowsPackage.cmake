# The Windows installer and the portable archive: "cpack" in the build folder makes
# quillery-<version>-win64.exe (NSIS) and quillery-<version>-win64.zip. Both hold the two programs
# with the pointer files and the samples beside them, where the program looks, and Qt's libraries
# and plugins (cmake/WindowsQtRuntime.cmake).
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Quillery)
set(CPACK_PACKAGE_VENDOR "The Quillery developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME quillery-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quillery)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pull lines and pieces of text out of OpenDocument and Word documents")
# The licence page names the Debian source of the Qt built, which the build of the libraries
# notes beside them.
set(qt_source_version_file ${Qt6_DIR}/../../../debian-source-version)
if(NOT EXISTS ${qt_source_version_file})
  message(FATAL_ERROR "No ${qt_source_version_file}: build Qt with scripts/windows/dependencies.sh")
endif()
file(STRINGS ${qt_source_version_file} QUILLERY_QT_SOURCE_VERSION LIMIT_COUNT 1)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/license.txt.in ${CMAKE_BINARY_DIR}/license.txt @ONLY)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_BINARY_DIR}/license.txt)
set(CPACK_STRIP_FILES ON)

# A 64-bit installer for a 64-bit program: it needs no 32-bit layer, and writes the registry's
# 64-bit view.
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/windows/makensis-amd64.sh)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Quillery)
set(CPACK_NSIS_DISPLAY_NAME Quillery)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/quillery.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/quillery.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME quillery.exe)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry; the programs are in the installation's top folder.
set(CPACK_PACKAGE_EXECUTABLES quillery Quillery)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)

# "Open with" for the documents Quillery reads: the program is registered as an application that
# opens them, without taking over what they open with by default.
set(quillery_types .odt .ott .fodt .sxw .stw .docx .docm .dotx .dotm .doc .dot .rtf)
set(application "Software\\\\Classes\\\\Applications\\\\quillery.exe")
set(install_commands
  "WriteRegStr HKLM '${application}' 'FriendlyAppName' 'Quillery'"
  "WriteRegStr HKLM '${application}\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\quillery.exe\\\" \\\"%1\\\"'")
set(uninstall_commands "DeleteRegKey HKLM '${application}'")
foreach(type IN LISTS quillery_types)
  list(APPEND install_commands
    "WriteRegStr HKLM '${application}\\\\SupportedTypes' '${type}' ''"
    "WriteRegStr HKLM 'Software\\\\Classes\\\\${type}\\\\OpenWithList\\\\quillery.exe' '' ''")
  list(APPEND uninstall_commands "DeleteRegKey HKLM 'Software\\\\Classes\\\\${type}\\\\OpenWithList\\\\quillery.exe'")
endforeach()
list(JOIN install_commands "\n" CPACK_NSIS_EXTRA_INSTALL_COMMANDS)
list(JOIN uninstall_commands "\n" CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS)

include(CPack)
