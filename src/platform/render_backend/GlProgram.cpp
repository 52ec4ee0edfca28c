/*
 * Turns a pair of GLSL sources into a linked GL program and hides where desktop GL and the
 * browser's GLES differ. Each stage is compiled behind the shared prelude, then both are linked
 * with fixed attribute slots. A failure in either stage or in the link deletes the GL objects made
 * on the way and hands the driver's log back through error.
 */
#include "platform/render_backend/GlProgram.h"

#include <algorithm>
#include <vector>

namespace lancers::render_backend {
namespace {

std::string ShaderLog(GLuint shader) {
  // The reported length counts the closing NUL and is 0 when there is no log, so the buffer keeps
  // at least one zeroed byte and still reads as an empty string.
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(size_t(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
  return log.data();
}

std::string ProgramLog(GLuint program) {
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(size_t(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
  return log.data();
}

GLuint Compile(const char* name, GLenum stage, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  const char* sources[2] = {GlslPrelude(), source};
  // GL joins the strings in order, which puts the #version line first, as GLSL demands. Null
  // lengths mean that both are NUL-terminated.
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string("the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
            " shader does not compile: " + ShaderLog(shader);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

#ifdef __EMSCRIPTEN__
int GlContextVersion() {
  return 33;
}
void ClearDepthToFar() {
  glClearDepthf(1.0f);
}
const char* GlslPrelude() {
  return "#version 300 es\nprecision highp float;\n";
}
#else
int GlContextVersion() {
  return epoxy_gl_version();
}
void ClearDepthToFar() {
  glClearDepth(1.0);
}
const char* GlslPrelude() {
  return "#version 330 core\n";
}
#endif

GLuint BuildGlProgram(const char* name, const char* vertexSource, const char* fragmentSource,
                      std::string& error) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource, error);
  if (vertex == 0) return 0;
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource, error);
  if (fragment == 0) {
    // Not attached to a program yet, so nothing else would release it.
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Every mesh uses the same attribute slots, whichever program draws it.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aUv");
  // Slot bindings take effect only at link time, so they must all be made before this call.
  // Binding a name the shaders lack, such as aNormal in the unlit pair, is not an error.
  glLinkProgram(program);
  // An attached shader is only marked for deletion here and goes when its program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string("the ") + name + " shader program does not link: " + ProgramLog(program);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace lancers::render_backend
