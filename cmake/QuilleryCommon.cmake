# One interface target carries warnings and Qt hygiene defines; every target links it.
add_library(quillery_options INTERFACE)
target_compile_options(quillery_options INTERFACE -Wall -Wextra -Wpedantic)
if(QUILLERY_WARNINGS_AS_ERRORS)
  target_compile_options(quillery_options INTERFACE -Werror)
endif()
target_compile_definitions(quillery_options INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_USE_QSTRINGBUILDER)
# The hardening Debian builds its packages with: checked buffer functions, a stack guard, and a
# relocation table made read-only at start. The sanitizers bring their own checks instead.
add_library(quillery_hardening INTERFACE)
# (MinGW's linker makes Windows programs relocatable and their data not executable by default.)
if(NOT QUILLERY_SANITIZE AND NOT QUILLERY_FUZZ AND NOT WIN32)
  target_compile_options(quillery_hardening INTERFACE -fstack-protector-strong
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  target_link_options(quillery_hardening INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
target_link_libraries(quillery_options INTERFACE quillery_hardening)
if(QUILLERY_SANITIZE)
  target_compile_options(quillery_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer)
  target_link_options(quillery_options INTERFACE -fsanitize=address,undefined)
endif()

# Where the build puts the program and the files that live beside it.
set(QUILLERY_RUNTIME_DIR "${CMAKE_BINARY_DIR}/bin")
