// The file source: the data folder and a pack of the same files answer every read alike; a pack cut
// short or damaged anywhere is refused, never read as a shorter file; paths that are not plain name
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/files/FolderFiles.h"
#include "platform/files/PackFiles.h"
#include "platform/files/PackFormat.h"
#include "platform/files/PackWriter.h"
#include "support/ScratchDir.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using eng::FileStatus;

fs::path scratch(const std::string& name) { return testing_support::scratch_dir("files/" + name); }

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small data folder and its pack.
struct Data {
  fs::path root;
  fs::path pack;
  Data() : root(scratch(::testing::UnitTest::GetInstance()->current_test_info()->name())), pack(root / "data.pack") {
    write(root / "scenes/build.json", R"({"scenes": ["A"]})");
    write(root / "scenes/A.json", R"({"objects": []})");
    write(root / "assets/textures/icons/big cash.json", R"({"width": 2, "height": 2})");
    write(root / "resources/Empty.json", "");
    write(root / "assets/sounds/big.wav", std::string(5000, 'x'));
    fs::create_directories(root / "assets/folder.json");
    eng::PackWriter w;
    std::string why;
    EXPECT_TRUE(w.add_folders(root, {"scenes", "resources", "assets"}, why)) << why;
    EXPECT_TRUE(w.save(pack, why)) << why;
  }
};

TEST(FileSource, FolderAndPackAnswerAlike) {
  Data d;
  std::string why;
  const std::unique_ptr<eng::PackFiles> pack = eng::PackFiles::open(d.pack, why);
  ASSERT_NE(pack, nullptr) << why;
  EXPECT_EQ(pack->size(), 5u);
  const eng::FolderFiles folder(d.root);
  struct Case {
    const char* path;
    std::size_t limit;
    FileStatus want;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"scenes/build.json", eng::FileSource::kMaxDataFileBytes, FileStatus::Ok, R"({"scenes": ["A"]})"},
      {"assets/textures/icons/big cash.json", 100, FileStatus::Ok, R"({"width": 2, "height": 2})"},
      {"resources/Empty.json", 0, FileStatus::Ok, ""},
      {"assets/sounds/big.wav", 5000, FileStatus::Ok, std::string(5000, 'x')},
      {"assets/sounds/big.wav", 4999, FileStatus::TooLarge, ""},
      {"scenes/Missing.json", 100, FileStatus::NotFound, ""},
      {"Scenes/build.json", 100, FileStatus::NotFound, ""},  // letter case counts, as inside a package
      {"../data.pack", 100, FileStatus::Unreadable, ""},
      {"/etc/passwd", 100, FileStatus::Unreadable, ""},
      {"scenes//A.json", 100, FileStatus::Unreadable, ""},
      {"scenes/./A.json", 100, FileStatus::Unreadable, ""},
      {"scenes\\A.json", 100, FileStatus::Unreadable, ""},
      {"", 100, FileStatus::Unreadable, ""},
  };
  for (const Case& c : cases) {
    for (const eng::FileSource* src : {static_cast<const eng::FileSource*>(&folder), static_cast<const eng::FileSource*>(pack.get())}) {
      const eng::FileRead r = src->read(c.path, c.limit);
      EXPECT_EQ(r.status, c.want) << src->describe() << " " << c.path << ": " << r.reason;
      EXPECT_EQ(r.bytes, c.bytes) << src->describe() << " " << c.path;
      EXPECT_EQ(src->exists(c.path), c.want == FileStatus::Ok || c.want == FileStatus::TooLarge) << c.path;
    }
  }
  // A folder where a file should be exists in the folder only, and is no file to read there.
  EXPECT_EQ(folder.read("assets/folder.json").status, FileStatus::Unreadable);
  EXPECT_EQ(pack->read("assets/folder.json").status, FileStatus::NotFound);
}

TEST(FileSource, APackCutShortOrDamagedIsRefusedWhereverItHappens) {
  Data d;
  const std::string whole = slurp(d.pack);
  std::string why;
  ASSERT_NE(eng::PackFiles::open(d.pack, why), nullptr) << why;
  const fs::path cut = d.root / "cut.pack";
  // Every length short of the whole: the pack does not open, or the files past the cut do not read.
  for (std::size_t n = 0; n < whole.size(); n += (n < 250 ? 1 : 61)) {
    write(cut, whole.substr(0, n));
    std::unique_ptr<eng::PackFiles> p = eng::PackFiles::open(cut, why);
    if (!p) continue;
    const eng::FileRead r = p->read("scenes/build.json");
    const eng::FileRead big = p->read("assets/sounds/big.wav");
    EXPECT_FALSE(r.ok() && big.ok()) << "cut at " << n << " of " << whole.size();
  }
  // One byte changed, anywhere: refused at open (header, index) or at the read of that file.
  for (std::size_t at = 0; at < whole.size(); at += 13) {
    std::string bad = whole;
    bad[at] = static_cast<char>(bad[at] ^ 0x20);
    write(cut, bad);
    std::unique_ptr<eng::PackFiles> p = eng::PackFiles::open(cut, why);
    if (!p) continue;
    int refused = 0;
    for (const char* f : {"scenes/build.json", "scenes/A.json", "assets/textures/icons/big cash.json", "assets/sounds/big.wav",
                          "resources/Empty.json"}) {
      const eng::FileRead r = p->read(f);
      if (!r.ok()) {
        ++refused;
        EXPECT_NE(r.reason.find("checksum"), std::string::npos) << r.reason;
      }
    }
    EXPECT_EQ(refused, 1) << "byte " << at;
  }
  // A pack that shrank after it opened: the read says so instead of returning less.
  write(cut, whole);
  std::unique_ptr<eng::PackFiles> p = eng::PackFiles::open(cut, why);
  ASSERT_NE(p, nullptr);
  write(cut, whole.substr(0, whole.size() - 10));
  EXPECT_EQ(p->read("scenes/build.json").status, FileStatus::Unreadable);  // the last file in the pack
  // Not a pack at all.
  write(cut, "{\"scenes\": []}");
  EXPECT_EQ(eng::PackFiles::open(cut, why), nullptr);
  EXPECT_NE(why.find("not a data pack"), std::string::npos) << why;
  EXPECT_EQ(eng::PackFiles::open(d.root / "absent.pack", why), nullptr);
}

TEST(FileSource, APackIndexPointingOutsideOrNamingPathsIsRefused) {
  // Hand-made indexes with a correct checksum: what the checksum cannot catch, the entry checks do.
  auto pack_with = [](const std::string& path, std::uint64_t offset, std::uint64_t size, std::string data) {
    std::string index;
    auto put = [](std::string& out, std::uint64_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFFU);
    };
    put(index, path.size(), 2);
    index += path;
    put(index, offset, 8);
    put(index, size, 8);
    put(index, eng::pack_format::crc32(data), 4);
    std::string out(eng::pack_format::kMagic);
    put(out, 1, 4);
    put(out, index.size(), 4);
    put(out, eng::pack_format::crc32(index), 4);
    return out + index + data;
  };
  const fs::path dir = scratch("index");
  const std::size_t start = eng::pack_format::kHeaderBytes + eng::pack_format::kEntryFixedBytes;
  struct Case {
    std::string path;
    std::uint64_t offset_from_start;
    std::uint64_t size;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"scenes/A.json", 0, 3, nullptr},
      {"scenes/A.json", 0, 4, "outside the pack"},
      {"scenes/A.json", 1, 3, "outside the pack"},
      {"scenes/A.json", 0, ~0ULL, "outside the pack"},
      {"../escape.json", 0, 3, "not a plain data path"},
  };
  for (const Case& c : cases) {
    const std::size_t header = start + c.path.size();
    write(dir / "x.pack", pack_with(c.path, header + c.offset_from_start, c.size, "abc"));
    std::string why;
    std::unique_ptr<eng::PackFiles> p = eng::PackFiles::open(dir / "x.pack", why);
    if (c.why == nullptr) {
      ASSERT_NE(p, nullptr) << why;
      EXPECT_EQ(p->read(c.path).bytes, "abc");
    } else {
      EXPECT_EQ(p, nullptr) << c.path;
      EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
  }
}

TEST(FileSource, TheGamesOwnPackHoldsItsDataFolder) {
  std::string why;
  const std::unique_ptr<eng::PackFiles> pack = eng::PackFiles::open(PH_BINARY_DIR "/prankhouse-data.pack", why);
  ASSERT_NE(pack, nullptr) << why;
  const eng::FolderFiles folder(PH_SOURCE_DIR);
  for (const char* f : {"scenes/build.json", "scenes/GamePlay.json", "resources/StoreData.json", "scenes/tags.json"}) {
    const eng::FileRead a = pack->read(f);
    ASSERT_TRUE(a.ok()) << f << ": " << a.reason;
    EXPECT_EQ(a.bytes, folder.read(f).bytes) << f;
  }
  // A program on the pack alone: the build list comes from it, not from the folder it runs in.
  eng::ProgramOptions o = testing_support::test_options(scratch("no-data").string());
  o.make_files = [](eng::Log&) {
    std::string e;
    return std::unique_ptr<eng::FileSource>(eng::PackFiles::open(PH_BINARY_DIR "/prankhouse-data.pack", e));
  };
  testing_support::TestWorld t(o);
  EXPECT_FALSE(t.program.scenes().build_list().empty());
  EXPECT_EQ(t.program.files().describe(), "pack " PH_BINARY_DIR "/prankhouse-data.pack");
}

}  // namespace
