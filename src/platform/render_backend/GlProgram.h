#pragma once

// Internal to the gfx back-end: includes OpenGL. Nothing outside src/platform/render_backend/*.cpp
// includes this header.

#include <epoxy/gl.h>

#include <string>

namespace lancers::render_backend {

// Compiles and links a vertex + fragment shader pair. Returns 0 and sets error (with the
// driver's log) on failure.
GLuint BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error);

}  // namespace lancers::render_backend
