#pragma once
// The Android Java bridge: a handle for a Java class by its fully qualified name, and a call of one
// of its static methods by name (no arguments, nothing returned). A program has one only where Java
// runs (Android, or a desktop test against a real JVM); elsewhere java_bridge() is null.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Program;

class JavaClass {
 public:
  virtual ~JavaClass() = default;
  [[nodiscard]] virtual const std::string& name() const = 0;
  // False (and the bridge's log says why) when the method is missing or threw.
  virtual bool call_static(std::string_view method) = 0;
};

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;
  // "com.example.Thing"; null (and the log says why) when the class is not there.
  [[nodiscard]] virtual std::unique_ptr<JavaClass> find_class(std::string_view qualified_name) = 0;
};

// The program's bridge: the installed one; else, on Android, a RecordingJavaBridge (headless runs
// and scenarios under `platform android`); else null.
[[nodiscard]] JavaBridge* java_bridge(Program& program);
// Not owned; null takes it away again.
void install_java_bridge(Program& program, JavaBridge* bridge);

}  // namespace eng
