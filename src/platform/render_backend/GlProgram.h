#pragma once

// Internal to the gfx back-end: includes OpenGL. Nothing outside src/platform/render_backend/*.cpp
// includes this header.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace lancers::render_backend {

// The context's GL version times ten (33 for 3.3); 0 when no context is current. A browser's
// WebGL 2 counts as 3.3: it offers all the renderer uses.
int GlContextVersion();

// Sets the depth buffer's clear value to the far plane on desktop GL and on GLES alike.
void ClearDepthToFar();

// The first lines of every shader: one GLSL source serves desktop GL 3.3 and, where the
// context is WebGL 2, GLSL ES 3.00 with the float precision that language asks for.
const char* GlslPrelude();

// Compiles and links a vertex + fragment shader pair, each after GlslPrelude(). Returns 0 and sets
// error (with the driver's log) on failure.
GLuint BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error);

}  // namespace lancers::render_backend
