#pragma once
// Java classes looked up once, on the thread that can see them, and kept as global references.
// Android finds an app's own classes only through the app's class loader: FindClass from a native
// thread (the game's) sees the system's classes alone. So the library's JNI_OnLoad, which runs on
// the Java thread that loads it, looks up every class the game will call (platform/android/
// AndroidJava), and JniJavaBridge takes them from here before it tries FindClass.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#if __has_include(<jni.h>)
#include <jni.h>
#else
struct JNIEnv_;
using JNIEnv = JNIEnv_;
class _jobject;
class _jclass;
using jobject = _jobject*;
using jclass = _jclass*;
#endif

namespace eng {

class JniClassTable {
 public:
  JniClassTable() = default;
  JniClassTable(const JniClassTable&) = delete;
  JniClassTable& operator=(const JniClassTable&) = delete;

  // Each class by its qualified name ("com.example.Thing"): FindClass, or with `loader` (a
  // java.lang.ClassLoader) its loadClass. Returns the names that were not found; a Java exception
  // is cleared, never left pending. Call before any bridge reads the table (load time).
  std::vector<std::string> preload(JNIEnv* env, std::span<const char* const> names, jobject loader = nullptr);
  // Null if it was not preloaded. Safe from any thread once preloading is done.
  [[nodiscard]] jclass find(std::string_view qualified_name) const;
  // Lets go of the global references (the VM must still run).
  void release(JNIEnv* env);

 private:
  std::unordered_map<std::string, jclass> classes_;
};

}  // namespace eng
