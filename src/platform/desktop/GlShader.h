#pragma once
// A linked GL program from vertex and fragment source (the context's version line is prepended).
#include <string>

#include "platform/desktop/GlApi.h"

namespace eng {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // False and the compiler's message in `error`.
  [[nodiscard]] bool build(GlApi& gl, const char* vertex, const char* fragment, std::string& error);
  [[nodiscard]] GLuint id() const noexcept { return id_; }
  [[nodiscard]] GLint uniform(const char* name) const;
  void use() const;

 private:
  GlApi* gl_ = nullptr;
  GLuint id_ = 0;
};

}  // namespace eng
