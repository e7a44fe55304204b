// Looks at a finale recorded by run_finale_recording.cmake (prankhouse --record-frames: ten small
// frames a second): no stretch of black frames may last longer than a fade's dip of half a second.
// A camera inside a wall, a view switched off before the next comes on or a fade left down all
// show as such a stretch. The recording case runs only when PH_FINALE_FRAMES names the folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/PngFile.h"

namespace {

constexpr double kFrameSeconds = 0.1;
// A fade's dip to black may hold this many frames (half a second).
constexpr int kLongestDip = 5;

// Over 95 % of the picture darker than a tenth of full brightness.
bool is_black(const std::vector<std::uint8_t>& rgba) {
  std::size_t dark = 0;
  const std::size_t n = rgba.size() / 4;
  for (std::size_t i = 0; i < n; ++i) {
    const int luma = (299 * rgba[i * 4] + 587 * rgba[i * 4 + 1] + 114 * rgba[i * 4 + 2]) / 1000;
    if (luma < 26) ++dark;
  }
  return n > 0 && static_cast<double>(dark) > 0.95 * static_cast<double>(n);
}

struct Stretch {
  int first = 0;
  int count = 0;
};

// Runs of black frames longer than `longest`.
std::vector<Stretch> long_black_stretches(const std::vector<bool>& black, int longest) {
  std::vector<Stretch> out;
  for (std::size_t i = 0; i < black.size();) {
    if (!black[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < black.size() && black[j]) ++j;
    if (static_cast<int>(j - i) > longest) out.push_back({static_cast<int>(i), static_cast<int>(j - i)});
    i = j;
  }
  return out;
}

std::string frame_file(int index) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%04d.png", index);
  return name;
}

TEST(WindowFinaleStretches, OnlyRunsLongerThanTheDipCount) {
  const std::vector<bool> black{true, true, false, true, true, true, true, true, true, false, true, true, true, true,
                                true, true, true};
  const std::vector<Stretch> s = long_black_stretches(black, kLongestDip);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].first, 3);
  EXPECT_EQ(s[0].count, 6);
  EXPECT_EQ(s[1].first, 10);  // a stretch that runs to the end of the recording counts too
  EXPECT_EQ(s[1].count, 7);
  EXPECT_TRUE(long_black_stretches({true, true, true, true, true, false}, kLongestDip).empty());
}

TEST(WindowFinaleStretches, APictureIsBlackWhenAlmostAllOfItIsDark) {
  auto picture = [](int bright_of_100, std::uint8_t level) {
    std::vector<std::uint8_t> rgba(100 * 4, 0);
    for (int i = 0; i < bright_of_100; ++i) rgba[static_cast<std::size_t>(i) * 4] = rgba[static_cast<std::size_t>(i) * 4 + 1] =
        rgba[static_cast<std::size_t>(i) * 4 + 2] = level;
    return rgba;
  };
  EXPECT_TRUE(is_black(picture(0, 0)));
  EXPECT_TRUE(is_black(picture(4, 255)));    // a button or two on black
  EXPECT_FALSE(is_black(picture(6, 255)));
  EXPECT_TRUE(is_black(picture(100, 20)));   // a fade nearly down
  EXPECT_FALSE(is_black(picture(100, 60)));  // a dim room
}

TEST(WindowFinale, NoFrameIsBlackOutsideAShortDip) {
  const char* dir_env = std::getenv("PH_FINALE_FRAMES");
  if (dir_env == nullptr) GTEST_SKIP() << "PH_FINALE_FRAMES is not set: no finale was recorded";
  const std::filesystem::path dir(dir_env);
  std::vector<bool> black;
  for (int i = 0;; ++i) {
    const std::filesystem::path file = dir / frame_file(i);
    if (!std::filesystem::exists(file)) break;
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    std::string why;
    ASSERT_TRUE(eng::png_decode(file, rgba, w, h, why)) << file << ": " << why;
    black.push_back(is_black(rgba));
  }
  // A finale lasts 11 s or more; a short recording means the run broke off.
  ASSERT_GE(black.size(), 100u) << dir << " holds " << black.size() << " frames";
  for (const Stretch& s : long_black_stretches(black, kLongestDip))
    ADD_FAILURE() << dir.filename().string() << ": " << frame_file(s.first) << " to " << frame_file(s.first + s.count - 1)
                  << " are black: " << s.count * kFrameSeconds << " s from " << s.first * kFrameSeconds
                  << " s into the recording (a fade may dip for " << kLongestDip * kFrameSeconds << " s at most)";
}

}  // namespace
