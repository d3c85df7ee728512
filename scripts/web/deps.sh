#!/usr/bin/env bash
# Builds the web build's libraries for wasm once, into build/web-deps/prefix: SDL2 and Bullet
# from Debian's source packages, GoogleTest from Debian's googletest, and the header-only
# libraries copied from their Debian packages. A second run with the same toolchain, sources and
# this script finds the stamp and does nothing.
# Usage: scripts/web/deps.sh   (after scripts/web/install.sh; BLOCKSIDE_WEB_JOBS: parallel jobs, 6)
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD/build/web-deps"
prefix="$root/prefix"
jobs="${BLOCKSIDE_WEB_JOBS:-6}"
export NODE_PATH=/usr/share/nodejs

version_of() { dpkg-query -W -f='${Version}' "$1"; }
key="$(sha256sum scripts/web/deps.sh | cut -c1-16) emscripten=$(version_of emscripten)"
key+=" sdl=$(version_of libsdl2-dev) bullet=$(version_of libbullet-dev) gtest=$(version_of googletest)"
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$key" ]; then
  echo "web-deps: up to date in $prefix"
  exit 0
fi
rm -rf "$root"
mkdir -p "$root/src" "$prefix/include" "$prefix/lib"

# The sources of the packages the desktop build links, through a deb-src entry for the archive
# this machine already uses, removed again afterwards.
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
src_list=""
# Never leave the deb-src entry behind, whatever fails.
trap '[ -z "$src_list" ] || $sudo rm -f "$src_list"' EXIT

fetch_sources() {
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    src_list=/etc/apt/sources.list.d/blockside-web-src.sources
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $sudo tee "$src_list" >/dev/null
  else
    src_list=/etc/apt/sources.list.d/blockside-web-src.list
    grep '^deb ' /etc/apt/sources.list | sed -e 's/^deb /deb-src /' | $sudo tee "$src_list" >/dev/null
  fi
  $sudo apt-get update -qq
  (cd "$root/src" && apt-get source --download-only -qq "libsdl2=$(version_of libsdl2-dev)" "bullet=$(version_of libbullet-dev)")
  $sudo rm -f "$src_list"
  src_list=""
  $sudo apt-get update -qq
  (cd "$root/src" && for t in *.orig.tar.*; do tar xf "$t"; done)
}

# SDL's own CMake spends minutes probing the compiler; its emscripten configuration header makes
# that unneeded, so its sources are compiled directly.
build_sdl() {
  local sdl obj=()
  sdl="$(echo "$root"/src/SDL2-*)"
  local dirs=(. atomic audio audio/emscripten audio/dummy audio/disk cpuinfo dynapi events file
              filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual
              loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten
              render render/software render/opengles2 sensor sensor/dummy stdlib thread
              thread/generic timer timer/unix video video/emscripten video/yuv2rgb libm)
  mkdir -p "$root/sdl-obj"
  local sources=()
  for d in "${dirs[@]}"; do sources+=("$sdl"/src/$d/*.c); done
  printf '%s\n' "${sources[@]}" | xargs -P "$jobs" -I{} sh -c \
    'emcc -O2 -DSDL_JOYSTICK_VIRTUAL=1 -I"$1/include" -I"$1/src" -c "$2" -o "$3/$(echo "$2" | md5sum | cut -c1-12).o"' \
    _ "$sdl" {} "$root/sdl-obj"
  emar rcs "$prefix/lib/libSDL2.a" "$root"/sdl-obj/*.o
  mkdir -p "$prefix/include/SDL2" "$prefix/lib/cmake/SDL2"
  cp "$sdl"/include/*.h "$prefix/include/SDL2/"
  cat >"$prefix/lib/cmake/SDL2/SDL2Config.cmake" <<'CMAKE'
# SDL2 compiled for wasm by scripts/web/deps.sh.
get_filename_component(_sdl2_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
add_library(SDL2::SDL2 STATIC IMPORTED)
set_target_properties(SDL2::SDL2 PROPERTIES
  IMPORTED_LOCATION "${_sdl2_prefix}/lib/libSDL2.a"
  INTERFACE_INCLUDE_DIRECTORIES "${_sdl2_prefix}/include/SDL2")
CMAKE
}

# OpenAL is emscripten's own, on Web Audio.
write_openal_package() {
  cat >"$prefix/lib/pkgconfig/openal.pc" <<'PC'
Name: openal
Description: OpenAL on Web Audio, from emscripten
Version: 1.1
Libs: -lopenal
Cflags:
PC
}

build_bullet() {
  local bullet
  bullet="$(echo "$root"/src/bullet3-*)"
  emcmake cmake -S "$bullet" -B "$root/bullet-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >"$root/bullet.log"
  cmake --build "$root/bullet-build" -j "$jobs" >>"$root/bullet.log"
  cmake --install "$root/bullet-build" >>"$root/bullet.log"
}

build_gtest() {
  emcmake cmake -S /usr/src/googletest -B "$root/gtest-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CXX_FLAGS=-fexceptions -Dgtest_disable_pthreads=ON >"$root/gtest.log"
  cmake --build "$root/gtest-build" -j "$jobs" >>"$root/gtest.log"
  cmake --install "$root/gtest-build" >>"$root/gtest.log"
}

# Header-only libraries and their CMake packages, as Debian installs them.
copy_headers() {
  cp -r /usr/include/nlohmann /usr/include/glm /usr/include/stb "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/glm "$prefix/share/cmake/"
}

fetch_sources
build_sdl
build_bullet
build_gtest
write_openal_package
copy_headers
echo "$key" >"$prefix/stamp"
echo "web-deps: built into $prefix"
