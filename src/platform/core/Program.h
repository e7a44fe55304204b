#pragma once
// One run of the program: everything that lives as long as the process does in the game (the log,
// the saved store, device services, the world with its scenes, and the program-wide state that the
// game's statics live in). Tests make a fresh Program per case, so nothing leaks between them.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/Registry.h"
#include "platform/core/Platform.h"

namespace eng {

class Device;
class FileSource;
class Resources;
class SceneManager;
class Store;
class System;
class World;

struct ProgramOptions {
  std::string root_dir = ".";  // holds scenes/, resources/, assets/ (the default file source)
  std::string data_dir;        // the saved store's folder; empty: an in-memory store
  Platform platform = Platform::Other;
  std::string application_identifier = "com.prankhouse.game";
  std::string store_scheme = "market";
  std::string locale = "en-US";
  int screen_width = 1280;
  int screen_height = 720;
  // Safe-area insets in pixels, left, top, right, bottom (ui/Screen.h): where a notch or the
  // system's bars would be; a front-end may change them later.
  std::array<float, 4> safe_insets{};
  bool headless = true;
  // Background work (a scene's parse) is waited for at the frame that needs it, so that fixed-step
  // runs are repeatable; real-time runs keep it off and poll.
  bool deterministic_loading = false;
  bool log_console = true;
  std::string log_file;  // empty: no log file
  // Behaviour registration, one function per area (engine, game, tests).
  std::vector<std::function<void(Registry&)>> registrars;
  // A front-end may bring its own device services (the desktop window); else headless ones.
  std::function<std::unique_ptr<Device>(Log&)> make_device;
  // Tests may bring their own store; else SQLite in data_dir, or memory without one.
  std::function<std::unique_ptr<Store>(Log&)> make_store;
  // Where scenes, resources and assets are read from (a data pack, a package's assets); else the
  // folder root_dir.
  std::function<std::unique_ptr<FileSource>(Log&)> make_files;
};

class Program {
 public:
  explicit Program(ProgramOptions options);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The program that is running on this thread (the one made last and not yet gone).
  [[nodiscard]] static Program& current();
  [[nodiscard]] static Program* current_or_null() noexcept;

  [[nodiscard]] const ProgramOptions& options() const noexcept { return options_; }
  [[nodiscard]] Log& log() noexcept { return log_; }
  [[nodiscard]] const Registry& registry() const noexcept { return registry_; }
  [[nodiscard]] World& world() noexcept { return *world_; }
  [[nodiscard]] Store& store() noexcept { return *store_; }
  [[nodiscard]] Device& device() noexcept { return *device_; }
  [[nodiscard]] Resources& resources() noexcept { return *resources_; }
  // Every read of a data file goes through here.
  [[nodiscard]] const FileSource& files() const noexcept { return *files_; }
  [[nodiscard]] SceneManager& scenes() noexcept { return *scenes_; }

  // Program-wide state of one kind (the game's statics), made on first use.
  template <class T>
  [[nodiscard]] T& state() {
    auto& slot = state_[std::type_index(typeid(T))];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    return *static_cast<T*>(slot.get());
  }

  // Runs one frame of the given real length.
  void frame(double real_seconds);
  // Commit and checkpoint the store: on pause and on exit.
  void flush_store();

 private:
  ProgramOptions options_;
  Program* previous_ = nullptr;
  Log log_;
  Registry registry_;
  // Made by the composition root (ProgramServices.h); the pointers below are into it.
  std::unique_ptr<ProgramServices> services_;
  Store* store_ = nullptr;
  Device* device_ = nullptr;
  const FileSource* files_ = nullptr;
  Resources* resources_ = nullptr;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<System> store_committer_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> state_;
};

// Shorthands for game code.
[[nodiscard]] inline Program& program() { return Program::current(); }

}  // namespace eng
