#include "platform/core/Program.h"

#include <cstdio>
#include <cstdlib>

#include "platform/EngineBehaviours.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/Resources.h"
#include "platform/files/FolderFiles.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace eng {

namespace {
thread_local Program* g_current = nullptr;

// Commits the saved store at the end of every frame.
class StoreCommitter final : public System {
 public:
  explicit StoreCommitter(Store& s) : store_(s) {}
  void on_end_frame(World&) override { store_.commit(); }

 private:
  Store& store_;
};
}  // namespace

Program& Program::current() {
  if (g_current == nullptr) {
    std::fprintf(stderr, "program: no program is running on this thread\n");
    std::abort();
  }
  return *g_current;
}

Program* Program::current_or_null() noexcept { return g_current; }

Program::Program(ProgramOptions options) : options_(std::move(options)), previous_(g_current) {
  g_current = this;
  log_.set_console(options_.log_console);
  if (!options_.log_file.empty()) (void)log_.open_file(options_.log_file);

  register_engine_behaviours(registry_);
  for (auto& r : options_.registrars) r(registry_);

  if (options_.make_store) store_ = options_.make_store(log_);
  else if (!options_.data_dir.empty()) store_ = std::make_unique<SqliteStore>(options_.data_dir, log_);
  else store_ = std::make_unique<MemoryStore>();

  if (options_.make_device) {
    device_ = options_.make_device(log_);
  } else {
    DeviceSettings ds;
    ds.platform = options_.platform;
    ds.application_identifier = options_.application_identifier;
    ds.store_scheme = options_.store_scheme;
    ds.locale = options_.locale;
    device_ = std::make_unique<HeadlessDevice>(log_, ds);
  }
  if (options_.make_files) files_ = options_.make_files(log_);
  if (!files_) files_ = std::make_unique<FolderFiles>(options_.root_dir);
  resources_ = std::make_unique<Resources>(log_, *files_);

  world_ = std::make_unique<World>(*this);
  store_committer_ = std::make_unique<StoreCommitter>(*store_);
  scenes_ = std::make_unique<SceneManager>(*this);
  // End of frame: the store is committed before a finished scene load activates.
  world_->add_system(store_committer_.get());
  world_->add_system(scenes_.get());
}

Program::~Program() {
  // Scenes go first: their destroy handlers may still write the store or record events. Then the
  // program-wide state (services such as analytics write what they hold as they go), while the
  // world, the device and the store they use are all still there; the store is flushed last.
  world_->unload_all();
  state_.clear();
  store_->flush();
  scenes_.reset();
  world_.reset();
  g_current = previous_;
}

void Program::frame(double real_seconds) { world_->frame(real_seconds); }

void Program::flush_store() { store_->flush(); }

}  // namespace eng
