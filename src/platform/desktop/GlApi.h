#pragma once
// The OpenGL entry points the desktop renderer uses, fetched from the context at run time so the
// same code runs on a desktop GL 3.3 core context and on GL ES 3.0 (the phones). Keep to calls that
// both offer: no fixed function, no immediate mode.
#define GL_GLEXT_PROTOTYPES 1  // declarations only: decltype below names their types
#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

namespace eng {

#define PH_GL_FUNCTIONS(X)                                                                              \
  X(ActiveTexture) X(AttachShader) X(BindBuffer) X(BindTexture) X(BindVertexArray) X(BlendFuncSeparate) \
  X(BufferData) X(BufferSubData) X(Clear) X(ClearColor) X(CompileShader) X(CreateProgram) \
  X(CreateShader) X(CullFace) X(DeleteBuffers) X(DeleteProgram) X(DeleteShader) X(DeleteTextures)        \
  X(DeleteVertexArrays) X(DepthFunc) X(DepthMask) X(Disable) X(DrawArrays) X(DrawArraysInstanced) X(DrawElements) X(DrawElementsInstanced) X(Enable)     \
  X(EnableVertexAttribArray) X(Finish) X(FrontFace) X(GenBuffers) X(GenTextures) X(GenVertexArrays)      \
  X(GetError) X(GetIntegerv) X(GetProgramInfoLog) X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv)    \
  X(GetString) X(GetUniformLocation) X(LinkProgram) X(PixelStorei) X(ReadBuffer) X(ReadPixels)           \
  X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameteri) X(TexSubImage2D) X(Uniform1i) X(Uniform2f) X(Uniform3f)   \
  X(Uniform4f) X(Uniform3fv) X(Uniform4fv) X(UniformMatrix3fv) X(UniformMatrix4fv) X(UseProgram) X(VertexAttribDivisor) X(VertexAttribPointer) X(Viewport)

struct GlApi {
#define PH_GL_DECLARE(name) decltype(&::gl##name) name = nullptr;
  PH_GL_FUNCTIONS(PH_GL_DECLARE)
#undef PH_GL_DECLARE

  bool es = false;  // an OpenGL ES context: shaders say "#version 300 es"

  // Fetches every entry point from the current context; false and the first missing name if any.
  [[nodiscard]] bool load(std::string& missing);
  // The first line of every shader for this context.
  [[nodiscard]] const char* shader_header() const noexcept;
};

}  // namespace eng
