# Settings of the web build (emscripten), for every target.
#
# The engine reports faulty content and files by exceptions, so wasm carries them; memory grows
# with the world. clang 14 warns that it will drop the Coroutines TS, which is how libc++ 13
# gives coroutines (engine/core/Coroutine.h).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# Page settings of the game's own link (app/CMakeLists.txt): WebGL 2 only (the shaders are
# GLES 3), OpenAL on Web Audio, IndexedDB for the data directory, the content packaged beside
# the wasm and downloaded before main runs.
set(BLOCKSIDE_WEB_PAGE_LINK_OPTIONS
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -lopenal -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString -sFORCE_FILESYSTEM=1)
# Programs that run under node (the tests) see the real file system, so that they read content/
# and write their temporary folders as on the desktop, and exit with main's status. Their code is
# compiled optimised as the page's is; linked at -O1 they skip the link's own optimiser, which
# the page runs for the players' download, and link in a second instead of half a minute each.
set(BLOCKSIDE_WEB_NODE_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1 -O1)
