# The Debian package: "cpack -G DEB" in the build folder makes quillery_<version>_<arch>.deb.
# The programs and their files live in /usr/lib/quillery, where the program looks beside itself;
# /usr/bin holds links to the two programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillery)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "The Quillery developers <support@quillery.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pull lines and pieces of text out of OpenDocument text files")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
Quillery builds an ordered list of OpenDocument text documents (a file dialog,
a folder with all its subfolders, drag and drop, or the bundled samples), then
runs one extraction command over all of them: all lines; lines containing or
not containing a text; lines by number; every piece between a start and an end
text; every line or paragraph containing any text of a set. Results can be
saved as aligned text or comma-separated values, or copied.

quillery-cli runs the same commands from the command line. Quillery reads
documents itself; LibreOffice is only needed to read them through the suite.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The office plugin is loaded only when the suite is chosen as the text source, so the suite
# (which brings the UNO libraries the plugin links) is only suggested.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer-nogui | libreoffice-writer")
# Depends come from the libraries the two programs link, by dpkg-shlibdeps, when cpack runs;
# the plugin is left out of that on purpose (see above).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/PackageDepends.cmake CONTENT "
set(work \"${PROJECT_BINARY_DIR}/package-depends\")
file(MAKE_DIRECTORY \"\${work}/debian\")
file(WRITE \"\${work}/debian/control\" \"Source: quillery\\n\\nPackage: quillery\\nArchitecture: any\\n\")
execute_process(COMMAND dpkg-shlibdeps -O -e$<TARGET_FILE:quillery> -e$<TARGET_FILE:quillery-cli>
  WORKING_DIRECTORY \"\${work}\" OUTPUT_VARIABLE depends ERROR_VARIABLE complaints RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR \"dpkg-shlibdeps could not work out the package's dependencies: \${complaints}\")
endif()
string(REGEX REPLACE \"^shlibs:Depends=\" \"\" depends \"\${depends}\")
string(STRIP \"\${depends}\" CPACK_DEBIAN_PACKAGE_DEPENDS)
")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/PackageDepends.cmake)
include(CPack)
