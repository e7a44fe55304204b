/*
 * Looks up Java classes once and keeps them as global references in a map: preload fills it, find
 * only reads it and release empties it. No lock guards the map, so filling and releasing must not
 * overlap with lookups. Without PH_HAVE_JNI nothing is held and preload reports every name as
 * missing.
 */
#include "platform/javabridge/JniClassTable.h"

#ifdef PH_HAVE_JNI

namespace eng {

namespace {
// JNI allows few calls while an exception is pending, so a failed lookup must be cleared before
// the next one.
bool cleared(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

jclass load(JNIEnv* env, const std::string& name, jobject loader) {
  if (loader == nullptr) {
    // FindClass wants slashes where loadClass takes dots: com.example.Thing becomes
    // com/example/Thing.
    std::string slashed = name;
    for (char& c : slashed)
      if (c == '.') c = '/';
    jclass found = env->FindClass(slashed.c_str());
    return cleared(env) ? nullptr : found;
  }
  jclass loader_class = env->GetObjectClass(loader);
  jmethodID load_class = env->GetMethodID(loader_class, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
  env->DeleteLocalRef(loader_class);
  if (cleared(env) || load_class == nullptr) return nullptr;
  jstring jname = env->NewStringUTF(name.c_str());
  if (cleared(env) || jname == nullptr) return nullptr;
  jobject found = env->CallObjectMethod(loader, load_class, jname);
  env->DeleteLocalRef(jname);
  return cleared(env) ? nullptr : static_cast<jclass>(found);
}
}  // namespace

std::vector<std::string> JniClassTable::preload(JNIEnv* env, std::span<const char* const> names, jobject loader) {
  std::vector<std::string> missing;
  for (const char* n : names) {
    const std::string name(n);
    if (classes_.count(name) != 0) continue;
    jclass local = load(env, name, loader);
    if (local == nullptr) {
      missing.push_back(name);
      continue;
    }
    // A local reference is valid only on this thread and until the native call returns; the global
    // one outlives both.
    classes_.emplace(name, static_cast<jclass>(env->NewGlobalRef(local)));
    env->DeleteLocalRef(local);
  }
  return missing;
}

jclass JniClassTable::find(std::string_view qualified_name) const {
  const auto it = classes_.find(std::string(qualified_name));
  return it == classes_.end() ? nullptr : it->second;
}

void JniClassTable::release(JNIEnv* env) {
  // Emptying the map afterwards makes find return null instead of a dead reference.
  for (auto& [name, cls] : classes_) env->DeleteGlobalRef(cls);
  classes_.clear();
}

}  // namespace eng

#else

namespace eng {
std::vector<std::string> JniClassTable::preload(JNIEnv*, std::span<const char* const> names, jobject) {
  return {names.begin(), names.end()};
}
jclass JniClassTable::find(std::string_view) const { return nullptr; }
void JniClassTable::release(JNIEnv*) {}
}  // namespace eng

#endif
