#include "platform/desktop/DesktopAudio.h"

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Program.h"

namespace eng {

namespace {

// No sound card and no sound server: asking the real drivers only fills the console with their
// complaints before the dummy driver takes over anyway.
bool obviously_silent() {
#ifdef __EMSCRIPTEN__
  return false;  // a browser always has Web Audio
#endif
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) return false;  // the user chose
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return false;
  if (std::getenv("PULSE_SERVER") != nullptr) return false;
  const char* run = std::getenv("XDG_RUNTIME_DIR");
  if (run == nullptr) return true;
  const std::filesystem::path r(run);
  return !std::filesystem::exists(r / "pulse" / "native", ec) && !std::filesystem::exists(r / "pipewire-0", ec);
}

}  // namespace

std::unique_ptr<DesktopAudio> DesktopAudio::open(Program& program, std::string& error) {
  std::unique_ptr<DesktopAudio> a(new DesktopAudio(program));
  if (obviously_silent()) setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string first;
  if (!a->open_device(first)) {
    // No sound device (a server, a container): play into nothing rather than not at all.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string second;
    if (!a->open_device(second)) {
      error = first + "; dummy driver: " + second;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
  }
  AudioSystem::of(program).add_output(&a->mixer_);
  SDL_PauseAudioDevice(a->device_, 0);
  return a;
}

bool DesktopAudio::open_device(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start audio: ") + SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~21 ms: low enough for a click to feel immediate
  want.callback = &DesktopAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Any rate the device likes: the mixer resamples; format and channels stay ours.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    error = std::string("cannot open an audio device: ") + SDL_GetError();
    return false;
  }
  rate_ = have.freq;
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d != nullptr ? d : "?";
  return true;
}

DesktopAudio::~DesktopAudio() {
  if (AudioSystem* s = AudioSystem::find(program_)) s->remove_output(&mixer_);
  // The callback must be gone before the mixer is.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::callback(void* self, unsigned char* stream, int bytes) {
  auto* a = static_cast<DesktopAudio*>(self);
  a->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)), a->rate_);
}

}  // namespace eng
