// The Java bridge through JNI against a real JVM (Debian's JDK), with our watcher class from the
// build's jar, the way a device has it: the jar is not on the VM's class path but behind a class
// loader of its own, as an Android app's classes are, so only the thread that preloads them through
// that loader (JNI_OnLoad on a device, this test's main thread here) can find them. The bridge then
// runs on a thread of our own, as the game's thread is on a device. One JVM per process (JNI allows
// no second), so the cases share it.
#include <gtest/gtest.h>

#include <jni.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/javabridge/JniClassTable.h"
#include "platform/javabridge/JniJavaBridge.h"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 2> kClasses = {"com.anr.solace.ProcessExecuter", "com.anr.solace.Nowhere"};

// In this test process's own scratch folder: CTest runs the cases side by side.
fs::path report_file() {
  const char* base = std::getenv("PH_TEST_TMP");
  return fs::path(base != nullptr ? base : "/tmp") / "watcher-report.txt";
}

struct Java {
  JavaVM* vm = nullptr;
  eng::JniClassTable classes;
  std::vector<std::string> missing;
};

// The VM, and the app's classes preloaded on this (the main) thread through the jar's own loader.
void start(Java& made) {
  {
    fs::create_directories(report_file().parent_path());
    fs::remove(report_file());
    std::string report = "-Dprocessexecuter.report=" + report_file().string();
    std::string timeout = "-Dprocessexecuter.timeoutMs=1000";
    JavaVMOption options[2];
    options[0].optionString = report.data();
    options[1].optionString = timeout.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
      made.vm = nullptr;
      return;
    }
    // new URLClassLoader(new URL[] {new URL("file:<jar>")})
    jclass url = env->FindClass("java/net/URL");
    jobject jar = env->NewObject(url, env->GetMethodID(url, "<init>", "(Ljava/lang/String;)V"),
                                 env->NewStringUTF(("file:" + std::string(PH_WATCHER_JAR)).c_str()));
    jobjectArray urls = env->NewObjectArray(1, url, jar);
    jclass loader_class = env->FindClass("java/net/URLClassLoader");
    jobject loader = env->NewObject(loader_class, env->GetMethodID(loader_class, "<init>", "([Ljava/net/URL;)V"), urls);
    made.missing = made.classes.preload(env, kClasses, loader);
  }
}

Java& java() {
  static Java j;
  static const bool started = (start(j), true);
  (void)started;
  return j;
}

std::string read(const fs::path& f) {
  std::ifstream in(f);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(JavaBridge, FindsThePreloadedClassesAndReportsWhatIsNotThere) {
  ASSERT_NE(java().vm, nullptr) << "no JVM";
  EXPECT_EQ(java().missing, std::vector<std::string>{"com.anr.solace.Nowhere"});
  eng::Log log;
  log.set_console(false);
  // Without the table the app's class is out of sight, as from a device's native thread.
  eng::JniJavaBridge blind(java().vm, log);
  EXPECT_EQ(blind.find_class("com.anr.solace.ProcessExecuter"), nullptr);
  EXPECT_EQ(log.count_containing("JavaBridge: class com.anr.solace.ProcessExecuter not found"), 1u);

  eng::JniJavaBridge bridge(java().vm, log, &java().classes);
  EXPECT_EQ(bridge.find_class("com.anr.solace.Nowhere"), nullptr);
  EXPECT_EQ(log.count_containing("JavaBridge: class com.anr.solace.Nowhere not found"), 1u);
  auto cls = bridge.find_class("com.anr.solace.ProcessExecuter");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), "com.anr.solace.ProcessExecuter");
  EXPECT_FALSE(cls->call_static("stop"));
  EXPECT_EQ(log.count_containing("has no static void stop()"), 1u);
}

// The game's thread on a device is a native one: the bridge attaches it, the watcher takes it as
// the thread to watch, and reports once when it stops answering.
TEST(JavaBridge, OnAThreadOfOurOwnTheWatcherReportsWhenItStopsAnswering) {
  ASSERT_NE(java().vm, nullptr) << "no JVM";
  std::string failure;
  std::string text;
  std::thread game([&] {
    eng::Log log;
    log.set_console(false);
    {
      eng::JniJavaBridge bridge(java().vm, log, &java().classes);
      auto cls = bridge.find_class("com.anr.solace.ProcessExecuter");
      if (cls == nullptr || !cls->call_static("create") || !cls->call_static("start") || !cls->call_static("start")) {
        failure = "the watcher did not start from this thread";
      } else {
        // Answering well inside the timeout: no report.
        for (int i = 0; i < 30; ++i) {
          (void)cls->call_static("answer");
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (fs::exists(report_file())) failure = "a report while the thread answered: " + read(report_file());
        // Silent: one report names the stall and this thread's stack; the thread stays alive.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!fs::exists(report_file()) && std::chrono::steady_clock::now() < give_up)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        text = read(report_file());
      }
      if (log.error_count() != 0 && failure.empty()) failure = log.captured().back().text;
    }
    // A thread the VM knows must let go of it before it ends.
    eng::JniJavaBridge::detach_this_thread(java().vm);
  });
  game.join();
  ASSERT_EQ(failure, "");
  EXPECT_NE(text.find("ProcessExecuter: the main thread has not answered for 1 s"), std::string::npos) << text;
  std::size_t reports = 0;
  for (std::size_t at = text.find("has not answered"); at != std::string::npos; at = text.find("has not answered", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << "one report per stall";
}

}  // namespace
