// The three music themes, checked by ear's proxies on their rendered samples: each plays at least a
// minute before it repeats, none clips, they sit at about the same loudness (a switch from the
// level's music to the finale's neither jumps nor drops), and the loop's seam does not click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/ProceduralSound.h"

namespace {

struct Theme {
  std::string name;
  std::vector<float> samples;
  int rate = 0;
};

Theme rendered(const std::string& name) {
  std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/sounds/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  Theme t{name, {}, 0};
  const std::string error = eng::ProceduralSound::render(nlohmann::json::parse(text.str()), t.samples, t.rate);
  EXPECT_EQ(error, "") << name;
  return t;
}

double rms_db(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return 10.0 * std::log10(std::max(sum / static_cast<double>(std::max<std::size_t>(1, to - from)), 1e-12));
}

// How strongly each of the 36 semitones from C3 to B5 sounds in each second: what notes play,
// whatever the drums do.
std::vector<std::vector<double>> notes_per_second(const Theme& t) {
  constexpr int kDown = 4;  // B5 is under 1 kHz: a quarter of the rate is plenty
  std::vector<float> low;
  for (std::size_t i = 0; i + kDown <= t.samples.size(); i += kDown) {
    float a = 0.0f;
    for (int k = 0; k < kDown; ++k) a += t.samples[i + k];
    low.push_back(a / kDown);
  }
  const double rate = static_cast<double>(t.rate) / kDown;
  const auto window = static_cast<std::size_t>(rate);
  std::vector<std::vector<double>> out;
  for (std::size_t start = 0; start + window <= low.size(); start += window) {
    std::vector<double>& bins = out.emplace_back(36, 0.0);
    for (int n = 0; n < 36; ++n) {
      const double f = 130.8128 * std::pow(2.0, n / 12.0);
      const double c = 2.0 * std::cos(2.0 * std::numbers::pi * f / rate);
      double s1 = 0.0, s2 = 0.0;
      for (std::size_t i = 0; i < window; ++i) {
        const double s0 = low[start + i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      bins[n] = std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
    }
  }
  return out;
}

double similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0.0 && bb > 0.0 ? ab / std::sqrt(aa * bb) : 1.0;
}

// The shortest whole number of seconds under a minute after which the notes heard second by second
// come again all through the piece (0: none). Our themes come closest at 0.83 (the finale, 55 s).
std::size_t repeats_after(const Theme& t) {
  const auto notes = notes_per_second(t);
  for (std::size_t lag = 1; lag < 60 && lag + 10 < notes.size(); ++lag) {
    double sum = 0.0;
    for (std::size_t i = 0; i + lag < notes.size(); ++i) sum += similarity(notes[i], notes[i + lag]);
    if (sum / static_cast<double>(notes.size() - lag) > 0.97) return lag;
  }
  return 0;
}

TEST(MusicThemes, EachPlaysAMinuteUnclippedAtOneLevelAndVaries) {
  std::vector<double> levels;
  for (const char* name : {"menu_theme", "level_theme", "finale_theme"}) {
    const Theme t = rendered(name);
    ASSERT_GT(t.rate, 0) << name;
    const double seconds = static_cast<double>(t.samples.size()) / t.rate;
    EXPECT_GE(seconds, 60.0) << name;
    float peak = 0.0f;
    for (const float v : t.samples) peak = std::max(peak, std::abs(v));
    EXPECT_LT(peak, 0.98f) << name << " reaches full scale: its sum is clamped, and crackles";
    EXPECT_GT(peak, 0.3f) << name << " is too quiet";
    const double level = rms_db(t.samples, 0, t.samples.size());
    levels.push_back(level);
    EXPECT_GT(level, -26.0) << name;
    EXPECT_LT(level, -9.0) << name;
    // No stretch of ten seconds drops out or shouts over the rest.
    const auto ten = static_cast<std::size_t>(t.rate) * 10;
    for (std::size_t from = 0; from + ten <= t.samples.size(); from += ten)
      EXPECT_NEAR(rms_db(t.samples, from, from + ten), level, 6.0) << name << " at " << from / t.rate << " s";
    // The loop's seam: the last and first samples meet without a step.
    EXPECT_LT(std::abs(t.samples.back() - t.samples.front()), 0.1f) << name << " clicks where it loops";
    EXPECT_EQ(repeats_after(t), 0u) << name << " repeats itself within a minute";
  }
  ASSERT_EQ(levels.size(), 3u);
  const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
  EXPECT_LT(*hi - *lo, 6.0) << "the themes' loudness differs by " << *hi - *lo << " dB";
}

// The check hears a loop: the menu theme's first 8 s played over and over repeats after 8 s.
TEST(MusicThemes, AShortLoopIsHeardAsOne) {
  const Theme menu = rendered("menu_theme");
  ASSERT_GT(menu.rate, 0);
  Theme loop{"loop", {}, menu.rate};
  const auto tile = static_cast<std::size_t>(menu.rate) * 8;
  ASSERT_GE(menu.samples.size(), tile);
  while (loop.samples.size() < menu.samples.size())
    loop.samples.insert(loop.samples.end(), menu.samples.begin(), menu.samples.begin() + static_cast<std::ptrdiff_t>(tile));
  EXPECT_EQ(repeats_after(loop), 8u);
}

}  // namespace
