#!/usr/bin/env bash
# Builds, once, what the Windows build of Quillery links with: Qt as shared libraries, and static libzip, zlib,
# pugixml, uchardet, PCRE2 and libdeflate, and RapidJSON's headers, all cross-compiled with Debian's MinGW-w64 from Debian's own source
# packages. Nothing is downloaded but Debian's packages.
#
# Each library goes to its own prefix in the cache (QUILLERY_WINDOWS_CACHE, by default
# ~/.cache/quillery-windows), named by its Debian version and a hash of how it is built, so that a
# changed recipe builds anew and an unchanged one is reused. Prints the prefixes, separated by ";",
# for the toolchain file's QUILLERY_WINDOWS_ROOTS.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${QUILLERY_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillery-windows}
toolchain=$root/cmake/windows/mingw-w64.cmake
jobs=$(nproc)
triplet=x86_64-w64-mingw32
mkdir -p "$cache/src"
log() { echo "windows dependencies: $*" >&2; }

"$root/scripts/install-packages.sh" >&2 \
  build-essential cmake ninja-build dpkg-dev pkg-config g++-mingw-w64-x86-64-posix mingw-w64-tools \
  qt6-base-dev qt6-base-dev-tools

# Source packages come from the same archive as the binary ones: Debian's, whose Qt source is
# the version of the machine's own Qt tools.
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package: qt6-base'; then
  # shellcheck disable=SC1091 # the system's own description
  codename=$(. /etc/os-release && [ "$ID" = debian ] && echo "$VERSION_CODENAME") ||
    { echo "windows dependencies: the Windows build is made on Debian (12 or later)" >&2; exit 1; }
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  list=/etc/apt/sources.list.d/quillery-debian-sources.sources
  log "adding the source archive ($list)"
  $sudo tee "$list" >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $sudo apt-get update -qq >&2
fi

# source_version PACKAGE: the version of Debian's source PACKAGE the archive has.
source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# unpack PACKAGE: the source tree of Debian's PACKAGE, at the version the archive has; prints it.
unpack() {
  local package=$1 version upstream tree
  version=$(source_version "$package")
  upstream=${version#*:}
  upstream=${upstream%-*}
  tree=$(cd "$cache/src" && ls -d "$package-$upstream"/ 2>/dev/null || true)
  tree=${tree%/}
  if [ -z "$tree" ] || [ ! -f "$cache/src/$tree/.unpacked" ]; then
    log "fetching the source of $package $version"
    (cd "$cache/src" && apt-get source -qq "$package=$version" >&2)
    tree=$package-$upstream
    touch "$cache/src/$tree/.unpacked"
  fi
  echo "$cache/src/$tree"
}

# prefix SOURCE RECIPE...: the cache folder for what RECIPE builds from the source tree SOURCE.
prefix() {
  local source=$1
  shift
  local key
  key=$(printf '%s\n' "$@" "$(sha256sum "$toolchain" | cut -c1-64)" | sha256sum | cut -c1-12)
  echo "$cache/$(basename "$source")-$key"
}

cmake_library() { # SOURCE PREFIX CMAKE-OPTIONS...
  local source=$1 prefix=$2
  shift 2
  local build=$prefix.build
  rm -rf "$build"
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DQUILLERY_WINDOWS_ROOTS="$zlib_prefix" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >&2
  cmake --build "$build" -j "$jobs" >&2
  cmake --install "$build" >&2
  rm -rf "$build"
}

# zlib: Debian's source has no Windows makefile; the library is its C files, compiled as they are.
# CMake's FindZLIB finds it by its header and library.
zlib_source=$(unpack zlib)
zlib_prefix=$(prefix "$zlib_source" "-O2 *.c static")
if [ ! -f "$zlib_prefix/.done" ]; then
  log "building zlib into $zlib_prefix"
  rm -rf "$zlib_prefix" "$zlib_prefix.build"
  mkdir -p "$zlib_prefix.build" "$zlib_prefix/include" "$zlib_prefix/lib"
  (cd "$zlib_prefix.build" && $triplet-gcc-posix -O2 -c "$zlib_source"/*.c && $triplet-ar rcs libz.a ./*.o)
  cp "$zlib_source"/{zlib.h,zconf.h} "$zlib_prefix/include/"
  cp "$zlib_prefix.build/libz.a" "$zlib_prefix/lib/"
  rm -rf "$zlib_prefix.build"
  touch "$zlib_prefix/.done"
fi

pugixml_source=$(unpack pugixml)
pugixml_prefix=$(prefix "$pugixml_source" "cmake static")
if [ ! -f "$pugixml_prefix/.done" ]; then
  log "building pugixml into $pugixml_prefix"
  cmake_library "$pugixml_source" "$pugixml_prefix" -DPUGIXML_BUILD_TESTS=OFF
  touch "$pugixml_prefix/.done"
fi

# uchardet: the encoding detector that plain text not in UTF-8 is read with; the library alone.
uchardet_source=$(unpack uchardet)
uchardet_prefix=$(prefix "$uchardet_source" "cmake static")
if [ ! -f "$uchardet_prefix/.done" ]; then
  log "building uchardet into $uchardet_prefix"
  cmake_library "$uchardet_source" "$uchardet_prefix" -DBUILD_BINARY=OFF
  touch "$uchardet_prefix/.done"
fi

# PCRE2: the regular expressions of the command line's -E, in UTF-16 and compiled to machine code;
# the library alone, static (its pkg-config file then says PCRE2_STATIC).
pcre2_source=$(unpack pcre2)
pcre2_prefix=$(prefix "$pcre2_source" "cmake static 16-bit jit")
if [ ! -f "$pcre2_prefix/.done" ]; then
  log "building pcre2 into $pcre2_prefix"
  cmake_library "$pcre2_source" "$pcre2_prefix" -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON \
    -DPCRE2_SUPPORT_JIT=ON -DPCRE2_SUPPORT_UNICODE=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF
  touch "$pcre2_prefix/.done"
fi

# libdeflate: its Makefile knows MinGW from the compiler, and names the static library as MSVC would.
libdeflate_source=$(unpack libdeflate)
libdeflate_prefix=$(prefix "$libdeflate_source" "make static")
if [ ! -f "$libdeflate_prefix/.done" ]; then
  log "building libdeflate into $libdeflate_prefix"
  rm -rf "$libdeflate_prefix" "$libdeflate_prefix.build"
  cp -a "$libdeflate_source" "$libdeflate_prefix.build"
  if [ -f "$libdeflate_source/CMakeLists.txt" ]; then
    cmake_library "$libdeflate_source" "$libdeflate_prefix" -DLIBDEFLATE_BUILD_SHARED_LIB=OFF \
      -DLIBDEFLATE_BUILD_GZIP=OFF
  else
    make -C "$libdeflate_prefix.build" -j "$jobs" CC=$triplet-gcc-posix AR=$triplet-ar \
      libdeflatestatic.lib >&2
    mkdir -p "$libdeflate_prefix/include" "$libdeflate_prefix/lib/pkgconfig"
    cp "$libdeflate_prefix.build/libdeflate.h" "$libdeflate_prefix/include/"
    cp "$libdeflate_prefix.build/libdeflatestatic.lib" "$libdeflate_prefix/lib/libdeflate.a"
    cat >"$libdeflate_prefix/lib/pkgconfig/libdeflate.pc" <<PC
prefix=$libdeflate_prefix
Name: libdeflate
Description: Fast implementation of DEFLATE, zlib, and gzip
Version: $(basename "$libdeflate_source" | sed 's/^libdeflate-//')
Libs: -L\${prefix}/lib -ldeflate
Cflags: -I\${prefix}/include
PC
  fi
  rm -rf "$libdeflate_prefix.build"
  touch "$libdeflate_prefix/.done"
fi

# libzip: zlib only; no other compression methods and no encryption (encrypted documents are
# refused before any decryption would be needed).
libzip_source=$(unpack libzip)
libzip_options=(-DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
  -DBUILD_OSSFUZZ=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_COMMONCRYPTO=OFF
  -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF)
libzip_prefix=$(prefix "$libzip_source" "${libzip_options[@]}" "$zlib_prefix")
if [ ! -f "$libzip_prefix/.done" ]; then
  log "building libzip into $libzip_prefix"
  cmake_library "$libzip_source" "$libzip_prefix" "${libzip_options[@]}"
  touch "$libzip_prefix/.done"
fi

# RapidJSON: headers, with the CMake file that names them.
rapidjson_source=$(unpack rapidjson)
rapidjson_prefix=$(prefix "$rapidjson_source" "cmake headers")
if [ ! -f "$rapidjson_prefix/.done" ]; then
  log "installing RapidJSON into $rapidjson_prefix"
  cmake_library "$rapidjson_source" "$rapidjson_prefix" -DRAPIDJSON_BUILD_DOC=OFF -DRAPIDJSON_BUILD_EXAMPLES=OFF \
    -DRAPIDJSON_BUILD_TESTS=OFF
  touch "$rapidjson_prefix/.done"
fi

# Qt: shared libraries (Qt6Core.dll and the rest, with their plugins), which go beside the
# program so that a user can replace them, as the LGPL asks. Of the same version as the build
# machine's Qt, whose tools (moc, rcc, uic) it uses. The compiler's runtime is linked into each
# library, so that nothing of the build machine's compiler has to be shipped.
qt_source=$(unpack qt6-base)
qt_options=(-xplatform win32-g++ -device-option CROSS_COMPILE=$triplet- -qt-host-path /usr
  -release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-icu
  -no-fontconfig -qt-zlib -qt-libpng -qt-libjpeg -qt-harfbuzz -qt-freetype -qt-pcre -no-zstd
  -no-pkg-config -no-feature-sql -no-feature-printsupport -no-feature-tabletevent
  -no-feature-vulkan -schannel -no-openssl)
qt_link_options=(-DCMAKE_SHARED_LINKER_FLAGS=-static -DCMAKE_MODULE_LINKER_FLAGS=-static)
qt_prefix=$(prefix "$qt_source" "${qt_options[@]}" "${qt_link_options[@]}")
if [ ! -f "$qt_prefix/.done" ]; then
  log "building Qt into $qt_prefix (about 20 minutes on two cores)"
  rm -rf "$qt_prefix" "$qt_prefix.build"
  mkdir -p "$qt_prefix.build"
  (cd "$qt_prefix.build" &&
    "$qt_source/configure" "${qt_options[@]}" -prefix "$qt_prefix" -- \
      -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      -DFEATURE_direct2d=ON "${qt_link_options[@]}" >&2 &&
    cmake --build . --parallel "$jobs" >&2 &&
    cmake --install . >&2)
  rm -rf "$qt_prefix.build"
  touch "$qt_prefix/.done"
fi
# The installer's licence page names the source the libraries were built from.
source_version qt6-base >"$qt_prefix/debian-source-version"

echo "$qt_prefix;$zlib_prefix;$pugixml_prefix;$uchardet_prefix;$pcre2_prefix;$libdeflate_prefix;$libzip_prefix;$rapidjson_prefix"
