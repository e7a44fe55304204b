/*
 * Turns the bytes of a RIFF/WAVE file into float samples, or into a sentence saying why it cannot.
 * The parser walks the chunks in file order, remembers what the format chunk says, and converts
 * the first data chunk it meets; chunks of other kinds are stepped over. Nothing is written to the
 * output until every check has passed, so a refused file leaves the caller's data as it was.
 */
#include "platform/audio/WavFile.h"


namespace eng {

namespace {

// Little-endian, with no bounds check: the caller must have made sure that all four bytes from
// `at` on exist. Bytes 44 AC 00 00 give 0x0000AC44, which is 44100.
std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool tag(std::span<const std::uint8_t> b, std::size_t at, const char* t) {
  for (std::size_t i = 0; i < 4; ++i)
    if (b[at + i] != static_cast<std::uint8_t>(t[i])) return false;
  return true;
}

std::string format_name(std::uint16_t f) {
  switch (f) {
    case 1: return "PCM";
    case 3: return "32-bit float";
    case 6: return "A-law";
    case 7: return "mu-law";
    case 0xFFFE: return "extensible";
    default: return "format " + std::to_string(f);
  }
}

}  // namespace

std::string WavFile::parse(std::span<const std::uint8_t> b, Data& out) {
  if (b.size() < 12 || !tag(b, 0, "RIFF") || !tag(b, 8, "WAVE")) return "not a WAV file (no RIFF/WAVE header)";
  bool have_fmt = false;
  std::uint16_t format = 0, channels = 0, bits = 0, block = 0;
  std::uint32_t rate = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = u32(b, at + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap, whatever
    // size the chunk claims.
    if (size > b.size() - body) return "truncated: a chunk runs past the end of the file";
    if (tag(b, at, "fmt ")) {
      if (size < 16) return "the format chunk is too short";
      format = u16(b, body);
      channels = u16(b, body + 2);
      rate = u32(b, body + 4);
      block = u16(b, body + 12);
      bits = u16(b, body + 14);
      have_fmt = true;
    } else if (tag(b, at, "data")) {
      if (!have_fmt) return "the data chunk comes before the format chunk";
      if (format != 1)
        return "unsupported encoding " + format_name(format) + " (only 16-bit PCM is supported)";
      if (bits != 16) return "unsupported sample size of " + std::to_string(bits) + " bits (only 16-bit PCM is supported)";
      if (channels != 1 && channels != 2)
        return "unsupported channel count " + std::to_string(channels) + " (mono or stereo only)";
      if (rate < 8000 || rate > 192000) return "implausible sample rate " + std::to_string(rate);
      if (block != channels * 2) return "inconsistent block size " + std::to_string(block);
      const std::size_t count = size / 2;
      out.sample_rate = static_cast<int>(rate);
      out.channels = channels;
      // An incomplete last frame is dropped: 10 bytes of stereo make 5 values, and 5 - 5 % 2 keeps
      // 4. An empty data chunk succeeds with no samples.
      out.samples.resize(count - count % channels);
      for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<float>(static_cast<std::int16_t>(u16(b, body + 2 * i))) / 32768.0f;
      return {};
    }
    at = body + size + (size & 1u);  // chunks are padded to an even length
  }
  return have_fmt ? "no data chunk" : "no format chunk";
}

}  // namespace eng
