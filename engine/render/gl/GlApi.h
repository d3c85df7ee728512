#pragma once
// The OpenGL entry points the renderer draws with: through libepoxy on the desktop (OpenGL 3.3
// core or GLES 3), and the browser's WebGL 2, which is GLES 3, in the web build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

// Whether the context is desktop OpenGL (else OpenGL ES), and its version times ten (33: 3.3).
inline bool isDesktopGl() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

inline int glVersion() {
#ifdef __EMSCRIPTEN__
  return 30;
#else
  return epoxy_gl_version();
#endif
}

}  // namespace engine::gl
