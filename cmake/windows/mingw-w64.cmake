# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (POSIX threads). Qt and
# the libraries built by scripts/windows/dependencies.sh are found through QUILLERY_WINDOWS_ROOTS
# (a list of install prefixes, from the cache or the environment).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${triplet}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${triplet}-windres)
set(CMAKE_AR /usr/bin/${triplet}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB /usr/bin/${triplet}-ranlib CACHE FILEPATH "")

if(NOT QUILLERY_WINDOWS_ROOTS AND DEFINED ENV{QUILLERY_WINDOWS_ROOTS})
  set(QUILLERY_WINDOWS_ROOTS "$ENV{QUILLERY_WINDOWS_ROOTS}")
endif()
# try_compile projects read this file again, without the cache: hand the roots on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLERY_WINDOWS_ROOTS)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${QUILLERY_WINDOWS_ROOTS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# pkg-config on the build machine, reading only the Windows libraries' files.
set(pkg_config_dirs "")
foreach(root IN LISTS QUILLERY_WINDOWS_ROOTS)
  list(APPEND pkg_config_dirs "${root}/lib/pkgconfig")
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")
