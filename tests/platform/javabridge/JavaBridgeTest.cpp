// The Java bridge through JNI against a real JVM (Debian's JDK), with our watcher class from the
// build's jar: class by name, static calls by name, errors for what is not there, and the watchdog
// reporting a main thread that stopped answering. One JVM per process (JNI allows no second), so
// the cases share it.
#include <gtest/gtest.h>

#include <jni.h>

#include <cstdlib>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/javabridge/JniJavaBridge.h"

namespace {

namespace fs = std::filesystem;

// In this test process's own scratch folder: CTest runs the cases side by side.
fs::path report_file() {
  const char* base = std::getenv("PH_TEST_TMP");
  return fs::path(base != nullptr ? base : "/tmp") / "watcher-report.txt";
}

JavaVM* jvm() {
  static JavaVM* vm = [] {
    fs::create_directories(report_file().parent_path());
    fs::remove(report_file());
    std::string cp = "-Djava.class.path=" + std::string(PH_WATCHER_JAR);
    std::string report = "-Dprocessexecuter.report=" + report_file().string();
    std::string timeout = "-Dprocessexecuter.timeoutMs=1000";
    JavaVMOption options[3];
    options[0].optionString = cp.data();
    options[1].optionString = report.data();
    options[2].optionString = timeout.data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* made = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) return static_cast<JavaVM*>(nullptr);
    return made;
  }();
  return vm;
}

std::string read(const fs::path& f) {
  std::ifstream in(f);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(JavaBridge, FindsOurWatcherAndReportsMissingClassesAndMethods) {
  ASSERT_NE(jvm(), nullptr) << "no JVM";
  eng::Log log;
  log.set_console(false);
  eng::JniJavaBridge bridge(jvm(), log);
  EXPECT_EQ(bridge.find_class("com.anr.solace.Nowhere"), nullptr);
  EXPECT_EQ(log.count_containing("JavaBridge: class com.anr.solace.Nowhere not found"), 1u);
  auto cls = bridge.find_class("com.anr.solace.ProcessExecuter");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->name(), "com.anr.solace.ProcessExecuter");
  EXPECT_FALSE(cls->call_static("stop"));
  EXPECT_EQ(log.count_containing("has no static void stop()"), 1u);
}

TEST(JavaBridge, WatcherReportsWhenTheMainThreadStopsAnswering) {
  ASSERT_NE(jvm(), nullptr) << "no JVM";
  eng::Log log;
  log.set_console(false);
  eng::JniJavaBridge bridge(jvm(), log);
  auto cls = bridge.find_class("com.anr.solace.ProcessExecuter");
  ASSERT_NE(cls, nullptr);
  ASSERT_TRUE(cls->call_static("create"));
  ASSERT_TRUE(cls->call_static("start"));
  ASSERT_TRUE(cls->call_static("start"));  // one watchdog per process
  // Answering well inside the timeout: no report.
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(cls->call_static("answer"));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_FALSE(fs::exists(report_file())) << read(report_file());
  // Silent: one report names the stall and this thread's stack.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!fs::exists(report_file()) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string text = read(report_file());
  EXPECT_NE(text.find("ProcessExecuter: the main thread has not answered for 1 s"), std::string::npos) << text;
  std::size_t reports = 0;
  for (std::size_t at = text.find("has not answered"); at != std::string::npos; at = text.find("has not answered", at + 1))
    ++reports;
  EXPECT_EQ(reports, 1u) << "one report per stall";
}

}  // namespace
