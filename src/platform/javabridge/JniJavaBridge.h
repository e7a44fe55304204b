#pragma once
// The Java bridge through JNI, on a JavaVM that is already running (Android's, or one a desktop test
// made). Calls come from the thread that owns the bridge, which the bridge attaches to the VM if it
// is not yet (a thread it attached must detach before it ends: JniJavaBridge::detach_this_thread).
// Classes come from the table preloaded at load time first (JniClassTable.h), else FindClass. A
// Java exception in a call is described on the log and cleared, never left pending.
#include <memory>
#include <string_view>

#include "platform/javabridge/JavaBridge.h"
#include "platform/javabridge/JniClassTable.h"

#if !__has_include(<jni.h>)
struct JavaVM_;
using JavaVM = JavaVM_;
#endif

namespace eng {

class Log;

class JniJavaBridge final : public JavaBridge {
 public:
  // `classes` (may be null) must outlive the bridge.
  JniJavaBridge(JavaVM* vm, Log& log, const JniClassTable* classes = nullptr) : vm_(vm), log_(log), classes_(classes) {}
  std::unique_ptr<JavaClass> find_class(std::string_view qualified_name) override;

  // The calling thread, if the VM knows it, lets go of it (before a thread of our own ends).
  static void detach_this_thread(JavaVM* vm);

 private:
  class Jni;
  JavaVM* vm_;
  Log& log_;
  const JniClassTable* classes_;
};

}  // namespace eng
