#pragma once
// A Java bridge without Java: every class is found and every static call is logged
// ("JavaBridge: com.example.Thing.start()") and kept, for headless runs and tests.
#include <string>
#include <vector>

#include "platform/javabridge/JavaBridge.h"

namespace eng {

class Log;

class RecordingJavaBridge final : public JavaBridge {
 public:
  explicit RecordingJavaBridge(Log& log) : log_(log) {}
  std::unique_ptr<JavaClass> find_class(std::string_view qualified_name) override;
  // "com.example.Thing.start", in call order.
  [[nodiscard]] const std::vector<std::string>& calls() const noexcept { return calls_; }

 private:
  class Recorded;
  Log& log_;
  std::vector<std::string> calls_;
};

}  // namespace eng
