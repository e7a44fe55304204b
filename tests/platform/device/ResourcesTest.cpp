/*
 * Writes small JSON files into a scratch folder and loads them by name through Resources on top of
 * FolderFiles. The result of a load is checked together with the log, since the two tell the cases
 * apart: a missing file gives nothing and stays silent, while a bad name, a folder or malformed
 * text gives nothing and one error entry. A number out of range is milder: it costs an error entry
 * and its own key, and the rest still loads.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/files/FolderFiles.h"
#include "support/ScratchDir.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// The folder is named after the running test, so tests do not see each other's files; it is
// removed when the fixture goes.
struct ResourcesTest : ::testing::Test {
  ResourcesTest() {
    log.set_console(false);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = testing_support::scratch_dir(std::string("device-resources/") + info->name(), {"resources"});
  }
  ~ResourcesTest() override { fs::remove_all(dir); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // follows. A stream does not create folders, so "resources" must already exist.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / "resources" / name) << text; }

  Log log;
  fs::path dir;
};

}  // namespace

TEST_F(ResourcesTest, ReadsFieldsWithDefaults) {
  write("StoreData.json", R"({"type": "StoreData", "keystoreAlias": "release", "version": 3, "test": true})");
  FolderFiles files(dir);
  Resources resources(log, files);
  const auto r = resources.load("StoreData");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->type(), "StoreData");
  EXPECT_TRUE(r->has("keystoreAlias"));
  EXPECT_FALSE(r->has("absent"));
  EXPECT_EQ(r->get_string("keystoreAlias"), "release");
  EXPECT_EQ(r->get_string("absent", "none"), "none");
  // Numbers come back as floating point even when the file holds an integer.
  EXPECT_EQ(r->get_number("version"), 3.0);
  EXPECT_TRUE(r->get_bool("test"));
  EXPECT_EQ(r->json()["version"], 3);
  EXPECT_EQ(log.error_count(), 0u);

  // The wrong kind reads as the default and says so.
  EXPECT_EQ(r->get_string("version", "x"), "x");
  EXPECT_EQ(log.count_containing("field 'version' is number, expected a string"), 1u);
}

TEST_F(ResourcesTest, MissingIsQuietEverythingElseBadIsOneErrorLine) {
  write("Broken.json", "{\n  \"a\": 1,\n  \"b\": tru\n}\n");
  write("List.json", "[1, 2]");
  // A folder with a resource's file name is not the same as a missing file: loading it below must
  // log an error.
  fs::create_directories(dir / "resources" / "Folder.json");
  FolderFiles files(dir);
  Resources resources(log, files);

  EXPECT_FALSE(resources.load("Nothing"));
  EXPECT_EQ(log.captured().size(), 0u);

  EXPECT_FALSE(resources.load("Broken"));
  ASSERT_EQ(log.error_count(), 1u);
  // Refers to text held by the log, so it is used only before the next load adds an entry.
  const std::string& line = log.captured().back().text;
  EXPECT_NE(line.find("Broken.json:3:"), std::string::npos) << line;
  EXPECT_NE(line.find("malformed JSON"), std::string::npos) << line;

  EXPECT_FALSE(resources.load("List"));
  EXPECT_NE(log.captured().back().text.find("expected an object"), std::string::npos);
  EXPECT_FALSE(resources.load("Folder"));
  EXPECT_EQ(log.error_count(), 3u);

  // The reader quotes what it read of a bad token, each control character spelled out: the line
  // keeps only its end.
  write("Tabs.json", "{" + std::string(10000, '\t') + "\x02");
  EXPECT_FALSE(resources.load("Tabs"));
  EXPECT_NE(log.captured().back().text.find("malformed JSON"), std::string::npos);
  // The 10,000 tabs would swamp the entry if quoted in full. The failure message is cut to 400
  // characters for the same reason.
  EXPECT_LT(log.captured().back().text.size(), 400u) << log.captured().back().text.substr(0, 400);
}

TEST_F(ResourcesTest, RefusesNamesThatAreNotPlainAssetNames) {
  write("ok-name_1.2.json", "{}");
  // This file really exists one level above the resources, so "../secrets" would find it if the
  // name were simply joined to the path.
  std::ofstream(dir / "secrets.json") << R"({"password": "x"})";
  FolderFiles files(dir);
  Resources resources(log, files);
  EXPECT_TRUE(resources.load("ok-name_1.2"));
  for (const char* bad : {"../secrets", "a/b", "", "..", "a..b", "/etc/passwd", "a\\b", "a b", "a\nb"}) {
    log.clear_capture();
    // Missing files are silent, so exactly one new error shows that the name itself was refused
    // rather than looked up and not found.
    const std::size_t before = log.error_count();
    EXPECT_FALSE(resources.load(bad)) << bad;
    EXPECT_EQ(log.error_count(), before + 1) << bad;
  }
}

// A number beyond a double is one line naming the file and the key; that key reads as its default
// and every other field still counts (the reader's own exception never reaches a handler).
TEST_F(ResourcesTest, ANumberOutOfRangeIsReportedByKeyAndReadsAsTheDefault) {
  struct Case {
    const char* text;
    const char* line;  // a fragment of the one error line
    const char* key;   // the key that reads as absent
  };
  const Case cases[] = {
      {R"({"keystoreAlias": "release", "limit": 1e309})", "StoreData.json:1: key '/limit': the number 1e309 is out of range",
       "limit"},
      {"{\n  \"keystoreAlias\": \"release\",\n  \"ads\": {\"delay\": -1e400, \"after\": 2}\n}",
       "StoreData.json:3: key '/ads/delay': the number -1e400 is out of range", "ads/delay"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log.clear_capture();
    const std::size_t errors = log.error_count();
    write("StoreData.json", c.text);
    // Each case rewrites the same StoreData.json, so it gets new objects and nothing from the
    // previous case can be carried over.
    FolderFiles files(dir);
    Resources resources(log, files);
    std::optional<Resource> r;
    ASSERT_NO_THROW(r = resources.load("StoreData"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->get_string("keystoreAlias"), "release");
    // The key is gone, not set to null. With the slash in front, "ads/delay" becomes a JSON
    // pointer that reaches into the nested object.
    EXPECT_FALSE(r->json().contains(nlohmann::json::json_pointer(std::string("/") + c.key)));
    ASSERT_EQ(log.error_count(), errors + 1);
    EXPECT_NE(log.captured().back().text.find(c.line), std::string::npos) << log.captured().back().text;
  }
}
