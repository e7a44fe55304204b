#pragma once
// Clips by name from the program's file source: assets/sounds/<name>.json (a procedural definition, rendered on first
// lookup) or `<name>.wav` (16-bit PCM). One library per program (program-wide state); each clip is
// read once and kept for the program's life. A long clip (music) can be made ahead (prefetch): its
// file is read at once and rendered on a worker thread while a screen waits anyway; asking for it
// then takes what is made, waiting only for the rest.
#include <future>
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/files/FileSource.h"

namespace eng {

class Program;

class AudioClipLibrary {
 public:
  AudioClipLibrary() = default;
  ~AudioClipLibrary();
  AudioClipLibrary(const AudioClipLibrary&) = delete;
  AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;

  // The clip of that name, or null with the reason in `error` (bad name, no file, both files, bad data).
  [[nodiscard]] AudioClipPtr get(const FileSource& files, std::string_view name, std::string& error);
  // The current program's library and file source.
  [[nodiscard]] static AudioClipPtr find(Program& program, std::string_view name, std::string& error);
  // Starts making the clip on a worker thread unless it is made or on its way; a fault waits for
  // get(), which reports it as it would without the prefetch.
  void prefetch(const FileSource& files, std::string_view name);
  static void prefetch(Program& program, std::string_view name);
  // Low memory: forgets the clips nothing else holds (no source, no playing voice); they are read
  // again when next asked for. How many went.
  std::size_t drop_unused();
  // A name is a plain file name: letters, digits, '_', '-', '.'; no folders, nothing hidden.
  [[nodiscard]] static bool valid_name(std::string_view name);

 private:
  struct Made {
    AudioClipPtr clip;
    std::string error;
  };
  // Decodes or renders what the two reads found; touches nothing shared, so it runs on any thread.
  [[nodiscard]] static Made make(const std::string& name, const FileRead& json_read, const FileRead& wav_read);
  [[nodiscard]] static FileRead read(const FileSource& files, const std::string& name, const char* extension);

  std::map<std::string, AudioClipPtr, std::less<>> clips_;         // by name
  std::map<std::string, std::future<Made>, std::less<>> pending_;  // being made on a worker
};

}  // namespace eng
