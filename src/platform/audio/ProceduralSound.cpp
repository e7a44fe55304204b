#include "platform/audio/ProceduralSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <tuple>

#include <nlohmann/json.hpp>

namespace eng {

namespace {

using nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

enum class Wave { Sine, Triangle, Square, Saw };

// Level rises from 0 to 1 over attack, falls to sustain over decay, then holds. With the defaults
// and a length of 0.1 s, the release starts at 0.08 s, and at 0.09 s the level is 0.5.
struct Envelope {
  double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.02;
  // Level at time t of a sound lasting `length` seconds; the release ends exactly at `length`.
  [[nodiscard]] double at(double t, double length) const {
    double level = sustain;
    // A zero attack or decay never reaches its division, since its time range is then empty.
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    const double from = length - release;
    // The release scales whatever level was reached, even mid-attack. If it is longer than the
    // sound, the sound starts already reduced: 0.01 s with a 0.02 s release begins at a factor of
    // 0.5.
    if (release > 0.0 && t > from) level *= std::max(0.0, (length - t) / release);
    return level;
  }
};

// Rate is in Hz; the unit of depth depends on the use. Depth 0 switches the effect off.
struct Modulation {
  double rate = 0.0, depth = 0.0;
};

struct Node {
  enum class Kind { Tone, Chord, Sweep, Noise, Sequence, Mix } kind = Kind::Tone;
  double duration = 0.0;
  double volume = 0.8;
  Wave wave = Wave::Sine;
  std::vector<double> freqs;  // tone: 1, chord: n, sweep: from and to
  Envelope env;
  Modulation vibrato;  // depth in semitones
  Modulation tremolo;  // depth 0..1
  double cutoff = 0.0;  // noise low-pass, Hz; 0: white
  std::uint32_t seed = 1;
  struct Note {
    double freq;  // 0: a rest
    double start, length;
  };
  std::vector<Note> notes;
  struct Part {
    std::unique_ptr<Node> node;
    double at;
    int times = 1;       // played this many times,
    double every = 0.0;  // this many seconds apart (start to start)
  };
  std::vector<Part> parts;
};

class Reader {
 public:
  std::string error;

  // Keeps only the first reason, so a later failure can't hide the cause. It returns false so that
  // callers can report and leave in one statement.
  bool fail(const std::string& path, const std::string& reason) {
    if (error.empty()) error = (path.empty() ? "" : path + ": ") + reason;
    return false;
  }
  static std::string key(const std::string& path, const std::string& k) { return path.empty() ? k : path + "." + k; }

  // An absent optional key leaves `out` untouched, which is how the defaults in Node and Envelope
  // survive.
  bool number(const json& j, const std::string& path, const char* k, double& out, double lo, double hi,
              bool required, const char* unit) {
    if (!j.contains(k)) return required ? fail(key(path, k), std::string("required (") + unit + ")") : true;
    const json& v = j[k];
    if (!v.is_number()) return fail(key(path, k), std::string("expected a number (") + unit + ")");
    const double d = v.get<double>();
    // Negated so that NaN is refused along with values outside the range.
    if (!(d >= lo && d <= hi))
      return fail(key(path, k), "out of range: " + std::to_string(d) + " (" + unit + ", " + std::to_string(lo) +
                                    " to " + std::to_string(hi) + ")");
    out = d;
    return true;
  }

  // Refuses unknown keys so that a misspelt optional one is reported instead of silently falling
  // back to its default.
  bool keys(const json& j, const std::string& path, std::initializer_list<const char*> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) {
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        return fail(key(path, it.key()), "unknown key (known: " + list + ")");
      }
    }
    return true;
  }

  // `out` may be written even when this fails, so use it only after true.
  bool frequency(const json& v, const std::string& path, double& out) {
    if (v.is_number()) {
      out = v.get<double>();
      if (out >= 20.0 && out <= 20000.0) return true;
      return fail(path, "frequency out of range: " + std::to_string(out) + " (20 to 20000 Hz)");
    }
    if (v.is_string()) {
      out = ProceduralSound::note_frequency(v.get<std::string>());
      if (out > 0.0) return true;
      return fail(path, "\"" + v.get<std::string>() + "\" is not a note name (like \"A4\", \"C#5\", \"Bb3\")");
    }
    return fail(path, "expected a frequency in Hz or a note name (\"A4\")");
  }

  // Reads the settings shared by all kinds but mix. Keys that make no sense for a kind, such as
  // "wave" on noise, were already refused by its own keys() list.
  bool common(const json& j, const std::string& path, Node& n) {
    if (!number(j, path, "volume", n.volume, 0.0, 1.0, false, "0 to 1")) return false;
    if (j.contains("wave")) {
      const json& w = j["wave"];
      const std::string s = w.is_string() ? w.get<std::string>() : "";
      if (s == "sine") n.wave = Wave::Sine;
      else if (s == "triangle") n.wave = Wave::Triangle;
      else if (s == "square") n.wave = Wave::Square;
      else if (s == "saw") n.wave = Wave::Saw;
      else return fail(key(path, "wave"), "expected \"sine\", \"triangle\", \"square\" or \"saw\"");
    }
    if (j.contains("envelope")) {
      const json& e = j["envelope"];
      const std::string p = key(path, "envelope");
      if (!e.is_object()) return fail(p, "expected {\"attack\", \"decay\", \"sustain\", \"release\"}");
      if (!keys(e, p, {"attack", "decay", "sustain", "release"})) return false;
      if (!number(e, p, "attack", n.env.attack, 0.0, 10.0, false, "seconds") ||
          !number(e, p, "decay", n.env.decay, 0.0, 10.0, false, "seconds") ||
          !number(e, p, "sustain", n.env.sustain, 0.0, 1.0, false, "level 0 to 1") ||
          !number(e, p, "release", n.env.release, 0.0, 10.0, false, "seconds"))
        return false;
    }
    // Both effects have the same shape and differ only in target and depth limit: 12 semitones is
    // an octave each way, while tremolo depth is a fraction. Once the object is present, rate and
    // depth are both required.
    for (auto [name, mod, max_depth, unit] :
         {std::tuple{"vibrato", &n.vibrato, 12.0, "semitones"}, std::tuple{"tremolo", &n.tremolo, 1.0, "0 to 1"}}) {
      if (!j.contains(name)) continue;
      const json& m = j[name];
      const std::string p = key(path, name);
      if (!m.is_object()) return fail(p, "expected {\"rate\": Hz, \"depth\": ...}");
      if (!keys(m, p, {"rate", "depth"})) return false;
      if (!number(m, p, "rate", mod->rate, 0.0, 200.0, true, "Hz") ||
          !number(m, p, "depth", mod->depth, 0.0, max_depth, true, unit))
        return false;
    }
    return true;
  }

  std::unique_ptr<Node> node(const json& j, const std::string& path, int depth) {
    if (!j.is_object()) return fail(path, "expected a sound definition object"), nullptr;
    if (depth > 4) return fail(path, "mixes are nested too deeply (at most 4 levels)"), nullptr;
    if (!j.contains("kind") || !j["kind"].is_string())
      return fail(key(path, "kind"), "required: \"tone\", \"chord\", \"sweep\", \"noise\", \"sequence\" or \"mix\""), nullptr;
    const std::string kind = j["kind"].get<std::string>();
    auto n = std::make_unique<Node>();
    bool ok = true;
    if (kind == "tone") {
      n->kind = Node::Kind::Tone;
      ok = keys(j, path, {"kind", "frequency", "duration", "volume", "wave", "envelope", "vibrato", "tremolo", "at", "times", "every"});
      n->freqs.resize(1);
      ok = ok && (j.contains("frequency") ? frequency(j["frequency"], key(path, "frequency"), n->freqs[0])
                                          : fail(key(path, "frequency"), "required (Hz or a note name)"));
    } else if (kind == "chord") {
      n->kind = Node::Kind::Chord;
      ok = keys(j, path, {"kind", "frequencies", "duration", "volume", "wave", "envelope", "vibrato", "tremolo", "at", "times", "every"});
      const std::string p = key(path, "frequencies");
      if (ok && (!j.contains("frequencies") || !j["frequencies"].is_array() || j["frequencies"].empty() ||
                 j["frequencies"].size() > 16))
        ok = fail(p, "expected a list of 1 to 16 frequencies or note names");
      for (std::size_t i = 0; ok && i < j["frequencies"].size(); ++i) {
        double f = 0.0;
        ok = frequency(j["frequencies"][i], p + "[" + std::to_string(i) + "]", f);
        n->freqs.push_back(f);
      }
    } else if (kind == "sweep") {
      n->kind = Node::Kind::Sweep;
      ok = keys(j, path, {"kind", "from", "to", "duration", "volume", "wave", "envelope", "vibrato", "tremolo", "at", "times", "every"});
      n->freqs.resize(2);
      ok = ok && (j.contains("from") ? frequency(j["from"], key(path, "from"), n->freqs[0])
                                     : fail(key(path, "from"), "required (Hz or a note name)"));
      ok = ok && (j.contains("to") ? frequency(j["to"], key(path, "to"), n->freqs[1])
                                   : fail(key(path, "to"), "required (Hz or a note name)"));
    } else if (kind == "noise") {
      n->kind = Node::Kind::Noise;
      ok = keys(j, path, {"kind", "duration", "volume", "envelope", "tremolo", "cutoff", "seed", "at", "times", "every"});
      ok = ok && number(j, path, "cutoff", n->cutoff, 0.0, 20000.0, false, "Hz, 0 for white noise");
      if (ok && j.contains("seed")) {
        if (!j["seed"].is_number_unsigned()) ok = fail(key(path, "seed"), "expected a whole number >= 0");
        else n->seed = static_cast<std::uint32_t>(j["seed"].get<std::uint64_t>());
      }
    } else if (kind == "sequence") {
      n->kind = Node::Kind::Sequence;
      ok = keys(j, path, {"kind", "step", "notes", "volume", "wave", "envelope", "vibrato", "tremolo", "at", "times", "every"});
      double step = 0.25;
      ok = ok && number(j, path, "step", step, 0.01, 10.0, true, "seconds per beat");
      const std::string p = key(path, "notes");
      if (ok && (!j.contains("notes") || !j["notes"].is_array() || j["notes"].empty()))
        ok = fail(p, "expected a list of notes: \"C5\", 523.25, [\"E5\", 2] (2 beats) or null (a rest)");
      double t = 0.0;
      for (std::size_t i = 0; ok && i < j["notes"].size(); ++i) {
        const json& e = j["notes"][i];
        const std::string pi = p + "[" + std::to_string(i) + "]";
        double beats = 1.0, f = 0.0;
        const json* pitch = &e;
        if (e.is_array()) {
          if (e.size() != 2 || !e[1].is_number() || e[1].get<double>() <= 0.0) {
            ok = fail(pi, "expected [pitch, beats] with beats > 0");
            break;
          }
          pitch = &e[0];
          beats = e[1].get<double>();
        }
        const bool rest = pitch->is_null() || (pitch->is_string() && pitch->get<std::string>() == "-");
        if (!rest) ok = frequency(*pitch, pi, f);
        n->notes.push_back(Node::Note{f, t, beats * step});
        t += beats * step;
      }
      n->duration = t;
    } else if (kind == "mix") {
      n->kind = Node::Kind::Mix;
      n->volume = 1.0;
      ok = keys(j, path, {"kind", "parts", "volume", "at", "times", "every", "rate"});
      if (ok && depth > 0 && j.contains("rate")) ok = fail(key(path, "rate"), "only the mix at the top takes a rate");
      const std::string p = key(path, "parts");
      if (ok && (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()))
        ok = fail(p, "expected a list of sound definitions, each with an optional \"at\" (seconds)");
      for (std::size_t i = 0; ok && i < j["parts"].size(); ++i) {
        const std::string pi = p + "[" + std::to_string(i) + "]";
        auto child = node(j["parts"][i], pi, depth + 1);
        if (!child) return nullptr;
        double at = 0.0, times = 1.0, every = child->duration;
        const json& part = j["parts"][i];
        if (!number(part, pi, "at", at, 0.0, ProceduralSound::kMaxSeconds, false, "seconds") ||
            !number(part, pi, "times", times, 1.0, 10000.0, false, "a whole number of repeats, 1 to 10000") ||
            !number(part, pi, "every", every, 0.001, ProceduralSound::kMaxSeconds, false, "seconds from start to start"))
          return nullptr;
        if (times != std::floor(times)) return fail(key(pi, "times"), "expected a whole number"), nullptr;
        if (part.contains("every") && times == 1.0)
          return fail(key(pi, "every"), "only with \"times\" (how many repeats it spaces)"), nullptr;
        const int count = static_cast<int>(times);
        n->duration = std::max(n->duration, at + (count - 1) * every + child->duration);
        n->parts.push_back(Node::Part{std::move(child), at, count, every});
      }
    } else {
      return fail(key(path, "kind"),
                  "unknown kind \"" + kind + "\" (known: tone, chord, sweep, noise, sequence, mix)"),
             nullptr;
    }
    if (!ok) return nullptr;
    if (n->kind != Node::Kind::Mix && !common(j, path, *n)) return nullptr;
    if (n->kind == Node::Kind::Mix && !number(j, path, "volume", n->volume, 0.0, 1.0, false, "0 to 1")) return nullptr;
    if (n->kind != Node::Kind::Sequence && n->kind != Node::Kind::Mix &&
        !number(j, path, "duration", n->duration, 0.001, ProceduralSound::kMaxSeconds, true, "seconds"))
      return nullptr;
    if (n->duration > ProceduralSound::kMaxSeconds)
      return fail(path, "longer than " + std::to_string(static_cast<int>(ProceduralSound::kMaxSeconds)) + " seconds"),
             nullptr;
    return n;
  }
};

// Phase is in cycles and must lie in 0 up to 1; only the sine would tolerate more. The triangle
// starts at its peak of 1 and reaches -1 at half a cycle.
double wave_at(Wave w, double phase) {
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    case Wave::Triangle: return 4.0 * std::abs(phase - 0.5) - 1.0;
    case Wave::Square: return phase < 0.5 ? 0.6 : -0.6;  // quieter: squares sound far louder than sines
    case Wave::Saw: return 0.8 * (2.0 * phase - 1.0);
  }
  return 0.0;
}

// Only ever lowers the level: it starts at 1 and dips to 1 - depth, so depth 0.4 swings between 1
// and 0.6.
double tremolo_at(const Modulation& m, double t) {
  return 1.0 - m.depth * (0.5 - 0.5 * std::cos(kTwoPi * m.rate * t));
}

// Adds `length` seconds of an oscillator to out[first...], following freq_at(t), at `sr` samples a second.
template <class FreqAt>
void oscillate(const Node& n, FreqAt freq_at, double length, std::size_t first, double gain, double sr,
               std::vector<float>& out) {
  const auto count = static_cast<std::size_t>(std::llround(length * sr));
  double phase = 0.0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / sr;
    double f = freq_at(t);
    if (n.vibrato.depth > 0.0) f *= std::exp2(n.vibrato.depth * std::sin(kTwoPi * n.vibrato.rate * t) / 12.0);
    double v = wave_at(n.wave, phase) * n.env.at(t, length) * gain;
    if (n.tremolo.depth > 0.0) v *= tremolo_at(n.tremolo, t);
    out[first + i] += static_cast<float>(v);
    phase += f / sr;
    phase -= std::floor(phase);
  }
}

void render_node(const Node& n, std::size_t first, double gain, double sr, std::vector<float>& out) {
  gain *= n.volume;
  switch (n.kind) {
    case Node::Kind::Tone:
      oscillate(n, [&](double) { return n.freqs[0]; }, n.duration, first, gain, sr, out);
      break;
    case Node::Kind::Chord:
      for (double f : n.freqs)
        oscillate(n, [f](double) { return f; }, n.duration, first, gain / static_cast<double>(n.freqs.size()), sr, out);
      break;
    case Node::Kind::Sweep: {
      const double ratio = n.freqs[1] / n.freqs[0];
      oscillate(n, [&](double t) { return n.freqs[0] * std::pow(ratio, t / n.duration); }, n.duration, first, gain, sr,
                out);
      break;
    }
    case Node::Kind::Noise: {
      std::uint32_t state = n.seed != 0 ? n.seed : 1u;
      const double alpha = n.cutoff > 0.0 ? 1.0 - std::exp(-kTwoPi * n.cutoff / sr) : 1.0;
      double y = 0.0;
      const auto count = static_cast<std::size_t>(std::llround(n.duration * sr));
      for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        state ^= state << 13;  // xorshift32: the same seed renders the same noise everywhere
        state ^= state >> 17;
        state ^= state << 5;
        const double x = static_cast<double>(state) / 2147483648.0 - 1.0;
        y += alpha * (x - y);
        const double t = static_cast<double>(i) / sr;
        double v = y * n.env.at(t, n.duration) * gain;
        if (n.tremolo.depth > 0.0) v *= tremolo_at(n.tremolo, t);
        out[first + i] += static_cast<float>(v);
      }
      break;
    }
    case Node::Kind::Sequence:
      for (const Node::Note& note : n.notes) {
        if (note.freq <= 0.0) continue;
        const auto at = first + static_cast<std::size_t>(std::llround(note.start * sr));
        oscillate(n, [f = note.freq](double) { return f; }, note.length, at, gain, sr, out);
      }
      break;
    case Node::Kind::Mix:
      for (const Node::Part& p : n.parts)
        for (int k = 0; k < p.times; ++k)
          render_node(*p.node, first + static_cast<std::size_t>(std::llround((p.at + k * p.every) * sr)), gain, sr, out);
      break;
  }
}

}  // namespace

// Takes a capital letter, at most one # or b, an optional minus and a single octave digit;
// anything else gives 0, as does a pitch outside 20 to 20000 Hz. "A4" is 12 * 5 + 9 = 69, hence
// 440 Hz; "Bb3" is 48 + 10 = 58, about 233 Hz.
double ProceduralSound::note_frequency(const std::string& note) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2 || note.size() > 4) return 0.0;
  const char letter = note[0];
  if (letter < 'A' || letter > 'G') return 0.0;
  // May leave 0..11 after the accidental, which works out by itself: "Cb4" becomes -1 and lands on
  // the same number as "B3".
  int semi = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (note[i] == '#') semi += 1, ++i;
  else if (note[i] == 'b') semi -= 1, ++i;
  if (i >= note.size()) return 0.0;
  int octave = 0;
  bool negative = false;
  if (note[i] == '-') negative = true, ++i;
  // Exactly one character may remain, and it must be a digit, so "C10" and "C#-" are refused.
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return 0.0;
  octave = (note[i] - '0') * (negative ? -1 : 1);
  const int midi = 12 * (octave + 1) + semi;
  const double f = 440.0 * std::exp2((midi - 69) / 12.0);
  return f >= 20.0 && f <= 20000.0 ? f : 0.0;
}

std::string ProceduralSound::render(const json& definition, std::vector<float>& out) {
  int rate = kSampleRate;
  return render(definition, out, rate);
}

std::string ProceduralSound::render(const json& definition, std::vector<float>& out, int& sample_rate) {
  Reader r;
  auto root = r.node(definition, "", 0);
  if (!root) return r.error;
  double rate = kSampleRate;
  if (definition.contains("rate")) {
    if (root->kind != Node::Kind::Mix) return "rate: only a mix at the top takes a rate";
    if (!r.number(definition, "", "rate", rate, kMinSampleRate, kSampleRate, false, "samples a second") ) return r.error;
    if (rate != std::floor(rate)) return "rate: expected a whole number of samples a second";
  }
  sample_rate = static_cast<int>(rate);
  out.assign(static_cast<std::size_t>(std::llround(root->duration * rate)), 0.0f);
  render_node(*root, 0, 1.0, rate, out);
  for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
  return {};
}

}  // namespace eng
