#include "platform/android/AndroidJava.h"

#ifdef __ANDROID__
#include <SDL2/SDL_log.h>
#include <SDL2/SDL_system.h>
#include <jni.h>

#include "platform/javabridge/JniJavaBridge.h"
#endif

namespace eng {

JniClassTable& AndroidJava::classes() {
  static JniClassTable table;
  return table;
}

#ifdef __ANDROID__

std::unique_ptr<JavaBridge> AndroidJava::make_bridge(Log& log, std::string& why) {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  JavaVM* vm = nullptr;
  if (env == nullptr || env->GetJavaVM(&vm) != JNI_OK || vm == nullptr) {
    why = "SDL gave no Java environment";
    return nullptr;
  }
  return std::make_unique<JniJavaBridge>(vm, log, &classes());
}

}  // namespace eng

// Runs on the Java thread that loads this library (SDLActivity's), whose class loader is the app's.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  for (const std::string& name : eng::AndroidJava::classes().preload(env, eng::AndroidJava::kClasses))
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "JavaBridge: class %s is not in the package", name.c_str());
  return JNI_VERSION_1_6;
}

#else

std::unique_ptr<JavaBridge> AndroidJava::make_bridge(Log&, std::string& why) {
  why = "the Java bridge on a device is Android's";
  return nullptr;
}

}  // namespace eng

#endif
