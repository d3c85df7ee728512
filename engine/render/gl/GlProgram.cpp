/*
 * Compiles a vertex and a fragment shader, links them and sets uniforms on the result. build()
 * runs both sources through compile(), which puts header() in front, and on failure hands back the
 * driver's log in `error` with id_ left at 0. The setters write to whichever program is current,
 * so use() has to come before them.
 */
#include "engine/render/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/render/gl/GlApi.h"

namespace engine::gl {
namespace {

std::string header() {
  // The same sources serve both: GLES 3 needs a default float precision in fragment shaders.
  return isDesktopGl() ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

// The length GL reports counts the closing zero. At least one zeroed char is allocated, so a
// length of 0 gives an empty string.
std::string infoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data()) : glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Returns 0 on failure, with the stage named in `error`; otherwise the caller owns the shader.
GLuint compile(GLenum stage, const char* source, std::string& error) {
  const std::string full = header() + source;
  const char* text = full.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

Program::~Program() {
  if (id_) glDeleteProgram(id_);
}

bool Program::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return false;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // A shader still attached is only marked for deletion here and goes when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "shader program: " + infoLog(id_, true);
    glDeleteProgram(id_);
    // The destructor tests id_, so it must not keep the deleted name.
    id_ = 0;
    return false;
  }
  return true;
}

void Program::use() const { glUseProgram(id_); }
// Gives -1 for a name the linked program does not use; GL ignores a set to -1.
int Program::uniform(const char* name) const { return glGetUniformLocation(id_, name); }
void Program::set(int l, const Mat4& m) const { glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m)); }
void Program::set(int l, const glm::mat3& m) const { glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(m)); }
void Program::set(int l, const Vec4& v) const { glUniform4fv(l, 1, glm::value_ptr(v)); }
void Program::set(int l, const Vec3& v) const { glUniform3fv(l, 1, glm::value_ptr(v)); }
void Program::set(int l, float v) const { glUniform1f(l, v); }
void Program::set(int l, int v) const { glUniform1i(l, v); }

}  // namespace engine::gl
