// Clips: procedural definitions render the same way every time and say what is wrong with a bad
// one; WAV files read as 16-bit PCM only; the library finds, caches and refuses names.
#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/ProceduralSound.h"
#include "platform/audio/WavFile.h"

namespace {

using audio_test::fs::path;
using nlohmann::json;

// Renders procedural sounds, parses WAV bytes and looks clips up by name, then checks length,
// loudness, sample rate and the reasons given for bad input. The render and parse tests work on
// buffers in memory and measure them by root mean square over a range of samples; the library
// tests write files under the fixture's root and find them through the program. Render, parse and
// find report a fault as text, so bad cases are checked by looking for a fragment of the message.
double rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  // The end is exclusive and is cut to the buffer, so the default SIZE_MAX means up to the last
  // sample.
  to = std::min(to, s.size());
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  // An empty range gives 0 rather than a division by zero.
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The game's own sounds: each renders, is audible, stays in range and renders identically twice.
TEST(ShippedSounds, EveryDefinitionRendersAudiblyAndDeterministically) {
  const path dir = path(PH_SOURCE_DIR) / "assets" / "sounds";
  int seen = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    const json j = json::parse(in);
    std::vector<float> a, b;
    // Rendered into two separate buffers, so the comparison below catches a sound that differs
    // from one run to the next, such as noise with an unfixed seed.
    ASSERT_EQ(eng::ProceduralSound::render(j, a), "");
    ASSERT_EQ(eng::ProceduralSound::render(j, b), "");
    EXPECT_EQ(a, b);
    EXPECT_GT(rms(a), 0.01);
    // The scenes' music runs a minute and more before it repeats; every other sound is short.
    int rate = 0;
    // Rendered once more through the overload that reports the rate. A definition may choose its
    // own rate, so dividing the sample count by a fixed 44100 could give the wrong length.
    ASSERT_EQ(eng::ProceduralSound::render(j, b, rate), "");
    const double seconds = static_cast<double>(a.size()) / rate;
    if (entry.path().stem().string().ends_with("_theme")) {
      EXPECT_GE(seconds, 60.0);
      EXPECT_LE(seconds, 120.0);
    } else {
      EXPECT_LE(seconds, 5.0);
    }
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](float s) { return s >= -1.0f && s <= 1.0f; }));
    ++seen;
  }
  // Without this, an empty folder would pass, because the loop would have nothing to check.
  EXPECT_GE(seen, 8);
}

TEST(ProceduralSound, ToneHasItsPitchLengthAndLoudness) {
  std::vector<float> s;
  ASSERT_EQ(eng::ProceduralSound::render(
                json{{"kind", "tone"}, {"frequency", 441}, {"duration", 1.0}, {"volume", 0.5},
                     {"envelope", {{"attack", 0.0}, {"release", 0.0}}}},
                s),
            "");
  ASSERT_EQ(s.size(), 44100u);
  int rising = 0;
  // Counts the upward zero crossings, one per cycle. At 441 Hz a cycle is 100 samples, so one
  // second holds 441; the margin of 1 covers a cycle cut off at either end.
  for (std::size_t i = 1; i < s.size(); ++i) rising += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
  EXPECT_NEAR(rising, 441, 1);
  // A sine's root mean square is its peak divided by the square root of 2, here about 0.354. The
  // envelope has no attack or release, which would lower it.
  EXPECT_NEAR(rms(s), 0.5 / std::sqrt(2.0), 0.002);
}

TEST(ProceduralSound, EnvelopeShapesTheSound) {
  std::vector<float> s;
  ASSERT_EQ(eng::ProceduralSound::render(
                json::parse(R"({"kind": "tone", "frequency": 1000, "duration": 1.0, "volume": 1,
                   "envelope": {"attack": 0.1, "decay": 0.2, "sustain": 0.25, "release": 0.2}})"),
                s),
            "");
  // The window opens as the attack ends, at sample 4410, and already overlaps the decay. The peak
  // can thus lie a little under the full level, which the margin of 0.03 on the ratio allows for.
  const double peak = rms(s, 4410, 6615);        // 0.10 .. 0.15 s: full level
  // Lies between the end of the decay at 0.3 s and the start of the release at 0.8 s, where the
  // level is steady.
  const double sustain = rms(s, 17640, 30870);   // 0.40 .. 0.70 s: a quarter
  const double tail = rms(s, 44100 - 441, 44100);  // last 10 ms: nearly gone
  EXPECT_NEAR(sustain / peak, 0.25, 0.03);
  EXPECT_LT(tail, 0.05 * peak);
  EXPECT_LT(std::abs(s.front()), 0.01f);
}

TEST(ProceduralSound, SequenceAndMixLengthsAddUp) {
  std::vector<float> s;
  ASSERT_EQ(eng::ProceduralSound::render(
                json::parse(R"({"kind": "sequence", "step": 0.25, "notes": ["C4", null, ["E4", 2], "-"]})"), s),
            "");
  // C4, the null rest and "-" take one beat each and E4 takes two. 5 * 0.25 s = 1.25 s, or 55125
  // samples.
  EXPECT_EQ(s.size(), 44100u * 5 / 4);  // 5 beats
  // The second beat runs from sample 11025 to 22050; 200 samples are left out at both ends to keep
  // clear of the neighbouring notes.
  EXPECT_LT(rms(s, 11025 + 200, 22050 - 200), 1e-6);  // the rest is silent
  ASSERT_EQ(eng::ProceduralSound::render(
                json::parse(R"({"kind": "mix", "parts": [{"kind": "noise", "duration": 0.5},
                   {"kind": "tone", "frequency": 300, "duration": 0.25, "at": 1.0}]})"),
                s),
            "");
  // A mix is as long as its latest end, not the sum of its parts: the tone starts at 1.0 and lasts
  // 0.25 s.
  EXPECT_EQ(s.size(), 44100u * 5 / 4);
}

// Music: a part repeated `times` times `every` seconds sounds the same at each repeat, and a mix at
// the top can render at a lower rate (the same sound, half the samples).
TEST(ProceduralSound, RepeatsAndARateOfItsOwn) {
  std::vector<float> s;
  int rate = 0;
  ASSERT_EQ(eng::ProceduralSound::render(
                json::parse(R"({"kind": "mix", "rate": 22050, "parts": [
                   {"kind": "noise", "duration": 0.1, "seed": 3, "at": 0.5, "times": 4, "every": 0.25}]})"),
                s, rate),
            "");
  EXPECT_EQ(rate, 22050);
  // Rounds to the nearest sample, since a start need not fall on a whole one: 0.75 s is 16537.5
  // samples at this rate and becomes 16538. The repeats below match sample for sample only if the
  // renderer places them the same way.
  auto sample = [](double seconds) { return static_cast<std::size_t>(std::llround(seconds * 22050)); };
  EXPECT_EQ(s.size(), sample(0.5 + 3 * 0.25 + 0.1));
  EXPECT_LT(rms(s, 0, sample(0.5)), 1e-6);
  // Compares the three later repeats with the first. The 0.1 s part has 2205 samples at this rate,
  // and testing one in 97 is enough to notice a shift.
  for (int k = 1; k < 4; ++k)
    for (std::size_t i = 0; i < 2205; i += 97) ASSERT_EQ(s[sample(0.5) + i], s[sample(0.5 + 0.25 * k) + i]) << k;
  // The first repeat ends at 0.6 s and the second starts at 0.75 s; 10 samples at both ends are
  // left out for rounding.
  EXPECT_LT(rms(s, sample(0.6) + 10, sample(0.75) - 10), 1e-6);  // silent between the repeats
  // Without a rate: the full one.
  ASSERT_EQ(eng::ProceduralSound::render(json::parse(R"({"kind": "noise", "duration": 0.1})"), s, rate), "");
  // The variable still held 22050 from the render above, so this also shows that the call sets it
  // when the definition names no rate.
  EXPECT_EQ(rate, eng::ProceduralSound::kSampleRate);
}

TEST(ProceduralSound, NoteNames) {
  struct Case {
    const char* name;
    // Zero stands for a name that is refused. Lower case letters, a missing octave, and octaves
    // such as 44 or -9 all count as bad names.
    double hz;
  } cases[] = {{"A4", 440.0}, {"A5", 880.0}, {"C4", 261.626}, {"C#5", 554.365}, {"Bb3", 233.082},
               {"H4", 0.0},   {"a4", 0.0},   {"A", 0.0},      {"A44", 0.0},     {"C-9", 0.0}};
  for (const Case& c : cases) EXPECT_NEAR(eng::ProceduralSound::note_frequency(c.name), c.hz, 0.01) << c.name;
}

TEST(ProceduralSound, BadDefinitionsNameTheKeyAndTheReason) {
  struct Case {
    const char* json;
    // Part of the expected message, which leads with the path of the faulty key where there is
    // one, so a fault in the second part of a mix reads "parts[1].frequency". The misspelt keys in
    // the cases are deliberate: an unknown key must be refused, not ignored.
    const char* expected;
  } cases[] = {
      {R"({"frequency": 440, "duration": 1})", "kind: required"},
      {R"({"kind": "buzz", "duration": 1})", "unknown kind \"buzz\""},
      {R"({"kind": "tone", "frequency": 440})", "duration: required"},
      {R"({"kind": "tone", "frequency": 440, "duration": 0})", "duration: out of range"},
      {R"({"kind": "tone", "frequency": 440, "duration": 1, "volume": 2})", "volume: out of range"},
      {R"({"kind": "tone", "frequency": "Q4", "duration": 1})", "frequency: \"Q4\" is not a note name"},
      {R"({"kind": "tone", "frequency": 5, "duration": 1})", "frequency out of range"},
      {R"({"kind": "tone", "frequency": 440, "duration": 1, "lenght": 2})", "lenght: unknown key"},
      {R"({"kind": "tone", "frequency": 440, "duration": 1, "wave": "pulse"})", "wave: expected"},
      {R"({"kind": "tone", "frequency": 440, "duration": 1, "envelope": {"atack": 0.1}})", "envelope.atack: unknown key"},
      {R"({"kind": "tone", "frequency": 440, "duration": 1, "vibrato": {"rate": 5}})", "vibrato.depth: required"},
      {R"({"kind": "chord", "frequencies": [], "duration": 1})", "frequencies: expected a list"},
      {R"({"kind": "sequence", "step": 0.2, "notes": ["C4", ["D4", 0]]})", "notes[1]: expected [pitch, beats]"},
      {R"({"kind": "mix", "parts": [{"kind": "noise", "duration": 1}, {"kind": "tone", "duration": 1}]})",
       "parts[1].frequency: required"},
      {R"({"kind": "tone", "frequency": 440, "duration": 301})", "duration: out of range"},
      {R"({"kind": "mix", "parts": [{"kind": "noise", "duration": 0.1, "times": 2.5}]})", "parts[0].times: expected a whole number"},
      {R"({"kind": "mix", "parts": [{"kind": "noise", "duration": 0.1, "times": 0}]})", "parts[0].times: out of range"},
      {R"({"kind": "mix", "parts": [{"kind": "noise", "duration": 0.1, "every": 1}]})", "parts[0].every: only with \"times\""},
      {R"({"kind": "mix", "parts": [{"kind": "noise", "duration": 1, "times": 400, "every": 1}]})", "longer than 300 seconds"},
      {R"({"kind": "mix", "rate": 4000, "parts": [{"kind": "noise", "duration": 1}]})", "rate: out of range"},
      {R"({"kind": "mix", "parts": [{"kind": "mix", "rate": 22050, "parts": [{"kind": "noise", "duration": 1}]}]})",
       "parts[0].rate: only the mix at the top takes a rate"},
      {R"({"kind": "noise", "duration": 1, "rate": 22050})", "rate: unknown key"},
      {R"([1, 2])", "expected a sound definition object"},
  };
  for (const Case& c : cases) {
    std::vector<float> s;
    const std::string err = eng::ProceduralSound::render(json::parse(c.json), s);
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.json << "\n  gave: " << err;
  }
}

TEST(WavFile, ReadsMonoAndStereoPcmPastOtherChunks) {
  for (std::uint16_t channels : {1, 2}) {
    audio_test::WavShape w;
    w.channels = channels;
    // 16-bit values are divided by 32768, so 16384 becomes 0.5, the lowest value exactly -1, and
    // the highest falls just short of 1. With two channels the same four values stay interleaved
    // in the order of the file.
    w.samples = {0, 16384, -32768, 32767};
    w.extra_chunk = true;
    const std::string bytes = audio_test::wav_bytes(w);
    eng::WavFile::Data d;
    ASSERT_EQ(eng::WavFile::parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, d), "");
    EXPECT_EQ(d.channels, channels);
    EXPECT_EQ(d.sample_rate, 22050);
    EXPECT_EQ(d.samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}));
  }
}

TEST(WavFile, RefusesWhatIsNotSixteenBitPcmWithAReason) {
  struct Case {
    const char* what;
    // The shape starts with the format tag, channels, rate and bits. In a WAV header, tag 1 means
    // PCM and 3 means float.
    audio_test::WavShape shape;
    std::size_t cut;  // bytes removed from the end
    const char* expected;
  } cases[] = {
      {"float", {3, 1, 44100, 32, {1, 2}, false}, 0, "unsupported encoding 32-bit float"},
      {"8-bit", {1, 1, 44100, 8, {1, 2}, false}, 0, "sample size of 8 bits"},
      {"surround", {1, 6, 44100, 16, {1, 2, 3, 4, 5, 6}, false}, 0, "channel count 6"},
      {"odd rate", {1, 1, 100, 16, {1, 2}, false}, 0, "implausible sample rate 100"},
      {"truncated", {1, 1, 44100, 16, {1, 2, 3, 4}, false}, 3, "truncated"},
  };
  for (const Case& c : cases) {
    std::string bytes = audio_test::wav_bytes(c.shape);
    // The bytes go after the file is built, so its header still promises the full length. Cutting
    // 3 leaves the data one and a half samples short.
    bytes.resize(bytes.size() - c.cut);
    eng::WavFile::Data d;
    const std::string err = eng::WavFile::parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, d);
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.what << " gave: " << err;
  }
  eng::WavFile::Data d;
  const std::string text = "RIFF....WAVEnope";
  // Passes just the first 4 of the 16 bytes, too few for the RIFF and WAVE marks. With all 16 the
  // marks are found, but the 4 bytes after them cannot hold a chunk, so the next check expects a
  // different reason.
  EXPECT_NE(eng::WavFile::parse({reinterpret_cast<const std::uint8_t*>(text.data()), 4}, d).find("not a WAV"),
            std::string::npos);
  EXPECT_EQ(eng::WavFile::parse({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, d),
            "no format chunk");
}

class ClipLibraryTest : public audio_test::AudioFixture {};

TEST_F(ClipLibraryTest, FindsDefinitionsAndWavsOnceAndRefusesBadNames) {
  audio_test::WavShape w;
  w.channels = 2;
  w.samples = {100, -100, 200, -200};
  audio_test::write(root_ / "assets/sounds/horn.wav", audio_test::wav_bytes(w));
  audio_test::write(root_ / "assets/sounds/both.wav", audio_test::wav_bytes(w));
  audio_test::write(root_ / "assets/sounds/both.json", R"({"kind": "noise", "duration": 0.1})");
  audio_test::write(root_ / "assets/sounds/broken.json", R"({"kind": "tone", )");
  audio_test::write(root_ / "assets/sounds/bad.wav", "RIFF");

  std::string err;
  const eng::AudioClipPtr beep = eng::AudioClipLibrary::find(program_, "beep", err);
  ASSERT_TRUE(beep) << err;
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_NEAR(beep->duration(), 0.5, 1e-9);
  // Compares the pointers, not the contents: a second lookup must hand back the same clip.
  EXPECT_EQ(eng::AudioClipLibrary::find(program_, "beep", err), beep);  // cached, not re-rendered

  const eng::AudioClipPtr horn = eng::AudioClipLibrary::find(program_, "horn", err);
  ASSERT_TRUE(horn) << err;
  EXPECT_EQ(horn->channels(), 2);
  // Four samples over two channels make two frames.
  EXPECT_EQ(horn->frames(), 2u);
  EXPECT_EQ(horn->sample_rate(), 22050);

  // A name that holds a path or is empty is refused as a name. One that matches both a .json and a
  // .wav is refused too, rather than one being picked over the other.
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"../beep", "not a plain file name"},
      {"", "not a plain file name"},
      {"nothing", "no sound \"nothing\" (looked for assets/sounds/nothing.json and assets/sounds/nothing.wav)"},
      {"both", "is both assets/sounds/both.json and assets/sounds/both.wav"},
      {"broken", "assets/sounds/broken.json: not valid JSON"},
      {"bad", "assets/sounds/bad.wav: not a WAV file"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a reason left by the one before cannot pass for the new one.
    err.clear();
    EXPECT_FALSE(eng::AudioClipLibrary::find(program_, c.name, err)) << c.name;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.name << " gave: " << err;
  }
}

// Made ahead on a worker: the later find takes that very clip, and a fault still reaches the
// finder with its reason (and only then), the same as without the prefetch.
TEST_F(ClipLibraryTest, APrefetchedClipIsTheOneFoundAndItsFaultIsReportedWhenFound) {
  audio_test::write(root_ / "assets/sounds/long.json",
                    R"({"kind": "mix", "rate": 11025, "parts": [{"kind": "tone", "frequency": 220, "duration": 0.5, "times": 20, "every": 0.5}]})");
  audio_test::write(root_ / "assets/sounds/broken.json", R"({"kind": "tone", )");
  // Three of these four names are bad. Prefetch gives no result to check here, and their faults
  // wait for a find.
  for (const char* name : {"long", "broken", "nothing", "../x"}) eng::AudioClipLibrary::prefetch(program_, name);
  eng::AudioClipLibrary::prefetch(program_, "long");  // twice: one make
  std::string err;
  // Asked for straight after the prefetch, so find has to give the clip whether or not it has
  // already been made.
  const eng::AudioClipPtr music = eng::AudioClipLibrary::find(program_, "long", err);
  ASSERT_TRUE(music) << err;
  EXPECT_EQ(music->sample_rate(), 11025);
  // 20 repeats start half a second apart, the last at 9.5 s, and it lasts 0.5 s.
  EXPECT_NEAR(music->duration(), 10.0, 1e-9);
  EXPECT_EQ(eng::AudioClipLibrary::find(program_, "long", err), music);
  EXPECT_FALSE(eng::AudioClipLibrary::find(program_, "broken", err));
  EXPECT_NE(err.find("assets/sounds/broken.json: not valid JSON"), std::string::npos) << err;
  EXPECT_FALSE(eng::AudioClipLibrary::find(program_, "nothing", err));
  EXPECT_NE(err.find("no sound \"nothing\""), std::string::npos) << err;
}

}  // namespace
