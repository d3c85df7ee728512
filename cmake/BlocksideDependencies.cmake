# Third-party libraries, all from Debian 12 packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# The desktop platform's devices; a headless-only build neither looks for nor links them.
if(BLOCKSIDE_DEVICES)
  find_package(SDL2 REQUIRED)
  pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
endif()
# The browser's WebGL 2 is OpenGL ES 3 without a loader; the desktop's GL comes through libepoxy.
if(BLOCKSIDE_DESKTOP)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
endif()

if(BLOCKSIDE_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The include check (tools/check_includes.py) runs as a test.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()
if(BLOCKSIDE_BENCH)
  find_package(benchmark REQUIRED)
endif()

# stb is header-only; Debian installs it under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
