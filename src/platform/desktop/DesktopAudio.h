#pragma once
// The engine's audio through an SDL audio device: the SDL callback (audio thread) calls the
// engine's mixer; the mixer joins the program's AudioSystem as an output, so the listener volume
// and every voice reach it. Without a sound device SDL's "dummy" driver runs instead, so the game
// behaves the same on a machine without speakers.
#include <memory>
#include <string>

#include "platform/audio/AudioMixer.h"

namespace eng {

class Program;

class DesktopAudio {
 public:
  // Null (and why in `error`) only if not even the dummy driver opens.
  [[nodiscard]] static std::unique_ptr<DesktopAudio> open(Program& program, std::string& error);
  ~DesktopAudio();
  DesktopAudio(const DesktopAudio&) = delete;
  DesktopAudio& operator=(const DesktopAudio&) = delete;

  [[nodiscard]] const std::string& driver() const noexcept { return driver_; }
  [[nodiscard]] int sample_rate() const noexcept { return rate_; }
  [[nodiscard]] AudioMixer& mixer() noexcept { return mixer_; }

 private:
  explicit DesktopAudio(Program& program) : program_(program) {}
  static void callback(void* self, unsigned char* stream, int bytes);
  bool open_device(std::string& error);

  Program& program_;
  AudioMixer mixer_;
  unsigned device_ = 0;
  int rate_ = 48000;
  std::string driver_;
};

}  // namespace eng
