#pragma once
// Java on the device. The library's JNI_OnLoad (Android only) keeps nothing but what it must: the
// classes the game calls, looked up there because only that Java thread sees the app's class
// loader. The bridge the game uses is made on the VM of the Java environment SDL hands the game's
// thread (SDL_AndroidGetJNIEnv), with those classes.
#include <memory>
#include <string>

#include "platform/javabridge/JavaBridge.h"
#include "platform/javabridge/JniClassTable.h"

namespace eng {

class Log;

class AndroidJava {
 public:
  // Every Java class the game calls by name: the watcher plug-in's.
  static constexpr const char* kClasses[] = {"com.anr.solace.ProcessExecuter"};

  // Filled at load time; empty off Android.
  [[nodiscard]] static JniClassTable& classes();
  // The bridge over SDL's Java environment, or null and why (not Android, no environment).
  [[nodiscard]] static std::unique_ptr<JavaBridge> make_bridge(Log& log, std::string& why);
};

}  // namespace eng
