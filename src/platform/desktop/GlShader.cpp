/*
 * Compiles a vertex and a fragment shader and links them into a program that the GlShader deletes
 * when it is destroyed. Messages from the compiler or linker come back through the error string.
 */
#include "platform/desktop/GlShader.h"

#include <vector>

namespace eng {

namespace {

GLuint compile(GlApi& gl, GLenum kind, const char* source, std::string& error) {
  const GLuint s = gl.CreateShader(kind);
  // The header goes in as a separate string before the source, so the source must not carry its
  // own #version line.
  const char* parts[] = {gl.shader_header(), source};
  gl.ShaderSource(s, 2, parts, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so log.data() is a terminated string even when the driver reports
    // no log.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1));
    gl.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    gl.DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlShader::~GlShader() {
  // gl_ is borrowed: the GlApi must outlive this object, and its context must still be current
  // here.
  if (gl_ != nullptr && id_ != 0) gl_->DeleteProgram(id_);
}

bool GlShader::build(GlApi& gl, const char* vertex, const char* fragment, std::string& error) {
  gl_ = &gl;
  const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex, error);
  if (vs == 0) return false;
  const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragment, error);
  if (fs == 0) {
    gl.DeleteShader(vs);
    return false;
  }
  id_ = gl.CreateProgram();
  gl.AttachShader(id_, vs);
  gl.AttachShader(id_, fs);
  gl.LinkProgram(id_);
  // Attached shaders are only flagged for deletion here; GL frees them with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    char log[1024] = {};
    gl.GetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return false;
  }
  return true;
}

GLint GlShader::uniform(const char* name) const { return gl_->GetUniformLocation(id_, name); }

void GlShader::use() const { gl_->UseProgram(id_); }

}  // namespace eng
