#include "platform/core/Program.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/SceneManager.h"
#include "platform/core/World.h"

namespace eng {

namespace {
// Each thread has its own, so a Program made on one thread is not current on another.
thread_local Program* g_current = nullptr;

// Commits the saved store at the end of every frame.
class StoreCommitter final : public System {
 public:
  explicit StoreCommitter(ProgramServices& s) : services_(s) {}
  void on_end_frame(World&) override { services_.commit_store(); }

 private:
  ProgramServices& services_;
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

  ProgramRoot::register_engine(registry_);
  for (auto& r : options_.registrars) r(registry_);

  services_ = ProgramRoot::make_services(options_, log_);
  store_ = &services_->store();
  device_ = &services_->device();
  files_ = &services_->files();
  resources_ = &services_->resources();

  world_ = std::make_unique<World>(*this);
  store_committer_ = std::make_unique<StoreCommitter>(*services_);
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
  services_->flush_store();
  scenes_.reset();
  world_.reset();
  g_current = previous_;
}

void Program::frame(double real_seconds) { world_->frame(real_seconds); }

void Program::flush_store() { services_->flush_store(); }

}  // namespace eng
