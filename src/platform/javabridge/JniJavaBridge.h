#pragma once
// The Java bridge through JNI, on a JavaVM that is already running (Android's, or one a desktop test
// made). Calls come from the thread that owns the bridge, which the bridge attaches to the VM. A
// Java exception in a call is described on the log and cleared, never left pending.
#include <memory>
#include <string_view>

#include "platform/javabridge/JavaBridge.h"

struct JavaVM_;
using JavaVM = JavaVM_;

namespace eng {

class Log;

class JniJavaBridge final : public JavaBridge {
 public:
  JniJavaBridge(JavaVM* vm, Log& log) : vm_(vm), log_(log) {}
  std::unique_ptr<JavaClass> find_class(std::string_view qualified_name) override;

 private:
  class Jni;
  JavaVM* vm_;
  Log& log_;
};

}  // namespace eng
