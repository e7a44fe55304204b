#pragma once
// What a program runs on besides its world: the saved store, the device's services, the files that
// scenes and resources are read from, the named resources. Core knows them by name only. The
// composition root above core (src/platform/ProgramRoot.cpp) puts the default ones together and
// registers the engine's behaviours, so that core includes nothing of the areas built on it; a
// front-end or a test swaps a service through ProgramOptions' makers.
#include <memory>

namespace eng {

class Device;
class FileSource;
class Log;
class Registry;
class Resources;
class Store;
struct ProgramOptions;

class ProgramServices {
 public:
  virtual ~ProgramServices() = default;
  [[nodiscard]] virtual Store& store() noexcept = 0;
  [[nodiscard]] virtual Device& device() noexcept = 0;
  [[nodiscard]] virtual const FileSource& files() const noexcept = 0;
  [[nodiscard]] virtual Resources& resources() noexcept = 0;
  // At the end of every frame.
  virtual void commit_store() = 0;
  // Commit and checkpoint: on pause and on exit.
  virtual void flush_store() = 0;
};

// The composition root's calls: declared here, defined above core (src/platform/ProgramRoot.cpp).
struct ProgramRoot {
  // Every behaviour type of the engine's own areas (colliders, cameras, audio, widgets...).
  static void register_engine(Registry& registry);
  // The options' makers where they are set; else SQLite in data_dir (memory without one), the
  // headless device, and the folder root_dir. Made in that order, gone in the reverse one.
  [[nodiscard]] static std::unique_ptr<ProgramServices> make_services(const ProgramOptions& options, Log& log);
};

}  // namespace eng
