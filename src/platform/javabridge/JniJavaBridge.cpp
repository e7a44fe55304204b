/*
 * Calls static Java methods through JNI on classes found by name. find_class takes a class from
 * the preloaded table or falls back to FindClass, and wraps a global reference to it in a Jni,
 * whose call_static looks the method up again on each call. Both get their JNIEnv from env_of,
 * which attaches the thread when needed. A Jni uses the bridge's VM and log, so it must be
 * destroyed before the bridge. Without PH_HAVE_JNI, find_class logs an error and returns null.
 */
#include "platform/javabridge/JniJavaBridge.h"

#ifdef PH_HAVE_JNI
#include <jni.h>

#include <string>

#include "platform/core/Log.h"

namespace eng {

namespace {
// Android's jni.h takes JNIEnv** here, the JDK's void**: whichever this one declares.
template <class Vm>
auto attach(Vm* vm, JNIEnv** env, int) -> decltype(vm->AttachCurrentThread(env, nullptr)) {
  return vm->AttachCurrentThread(env, nullptr);
}
// The argument 0 is an int, so the overload above wins whenever its call compiles; this one,
// reached by converting to long, is used only when that one drops out.
template <class Vm>
jint attach(Vm* vm, JNIEnv** env, long) {
  return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

// A JNIEnv belongs to one thread, so it is asked for at each use and not stored. Null means the
// thread could not be attached.
JNIEnv* env_of(JavaVM* vm) {
  void* env = nullptr;
  // 1.6 is the newest version Android's VM answers to; the JDK's answers to it too.
  if (vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) return static_cast<JNIEnv*>(env);
  JNIEnv* attached = nullptr;
  if (attach(vm, &attached, 0) != JNI_OK) return nullptr;
  return attached;
}

// Clears a pending Java exception; true if there was one.
bool cleared(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}
}  // namespace

class JniJavaBridge::Jni final : public JavaClass {
 public:
  // Takes over `global`, which the destructor deletes.
  Jni(JniJavaBridge& bridge, std::string name, jclass global) : bridge_(bridge), name_(std::move(name)), class_(global) {}
  ~Jni() override {
    if (JNIEnv* env = env_of(bridge_.vm_)) env->DeleteGlobalRef(class_);
  }
  const std::string& name() const override { return name_; }
  bool call_static(std::string_view method) override {
    JNIEnv* env = env_of(bridge_.vm_);
    if (env == nullptr) return false;
    const std::string m(method);
    // A missing method leaves a pending NoSuchMethodError as well as a null id, so the exception
    // is cleared before anything else is done.
    jmethodID id = env->GetStaticMethodID(class_, m.c_str(), "()V");
    if (cleared(env) || id == nullptr) {
      bridge_.log_.error("JavaBridge: " + name_ + " has no static void " + m + "()");
      return false;
    }
    env->CallStaticVoidMethod(class_, id);
    if (cleared(env)) {
      bridge_.log_.error("JavaBridge: " + name_ + "." + m + "() threw");
      return false;
    }
    return true;
  }

 private:
  JniJavaBridge& bridge_;
  std::string name_;
  jclass class_;
};

std::unique_ptr<JavaClass> JniJavaBridge::find_class(std::string_view qualified_name) {
  JNIEnv* env = env_of(vm_);
  const std::string name(qualified_name);
  if (env == nullptr) {
    log_.error("JavaBridge: this thread cannot attach to the Java VM; " + name + " not found");
    return nullptr;
  }
  if (classes_ != nullptr) {
    // The Jni gets a global reference of its own because its destructor deletes the one it holds;
    // sharing the table's would leave the table with a dead reference.
    if (jclass known = classes_->find(name); known != nullptr)
      return std::make_unique<Jni>(*this, name, static_cast<jclass>(env->NewGlobalRef(known)));
  }
  std::string slashed = name;
  for (char& c : slashed)
    if (c == '.') c = '/';
  jclass local = env->FindClass(slashed.c_str());
  if (cleared(env) || local == nullptr) {
    log_.error("JavaBridge: class " + name + " not found");
    return nullptr;
  }
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return std::make_unique<Jni>(*this, name, global);
}

void JniJavaBridge::detach_this_thread(JavaVM* vm) {
  void* env = nullptr;
  // GetEnv succeeds only on an attached thread, so one that never used the VM is left alone.
  if (vm != nullptr && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) vm->DetachCurrentThread();
}

}  // namespace eng

#else

#include "platform/core/Log.h"

namespace eng {
std::unique_ptr<JavaClass> JniJavaBridge::find_class(std::string_view qualified_name) {
  log_.error("JavaBridge: this build has no JNI; " + std::string(qualified_name) + " not found");
  return nullptr;
}
void JniJavaBridge::detach_this_thread(JavaVM*) {}
}  // namespace eng

#endif
