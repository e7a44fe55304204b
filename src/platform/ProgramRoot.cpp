// The composition root: which store, device, files and behaviours a program gets by default.
#include <memory>

#include "platform/EngineBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/ProgramServices.h"
#include "platform/device/HeadlessDevice.h"
#include "platform/device/Resources.h"
#include "platform/files/FolderFiles.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace eng {

namespace {

// Owns the four services behind one program and hands them out by reference. Those references are
// good only while this object lives.
class DefaultServices final : public ProgramServices {
 public:
  DefaultServices(const ProgramOptions& options, Log& log) {
    // A factory in the options wins over everything else. Without one, a data directory selects
    // the SQLite store, and with neither the data stays in memory and is gone when the program
    // ends.
    if (options.make_store) store_ = options.make_store(log);
    else if (!options.data_dir.empty()) store_ = std::make_unique<SqliteStore>(options.data_dir, log);
    else store_ = std::make_unique<MemoryStore>();

    if (options.make_device) {
      device_ = options.make_device(log);
    } else {
      // The settings are filled in only for the built-in headless device; a device factory gets
      // just the log.
      DeviceSettings ds;
      ds.platform = options.platform;
      ds.application_identifier = options.application_identifier;
      ds.store_scheme = options.store_scheme;
      ds.locale = options.locale;
      device_ = std::make_unique<HeadlessDevice>(log, ds);
    }
    if (options.make_files) files_ = options.make_files(log);
    // Tests the result, not the option, so a files factory that returns null also ends up with the
    // folder under root_dir.
    if (!files_) files_ = std::make_unique<FolderFiles>(options.root_dir);
    // Must come last: it is given the file source itself, which has to be chosen by then. The
    // member order matches, so the resources are destroyed before the files they were given.
    resources_ = std::make_unique<Resources>(log, *files_);
  }

  Store& store() noexcept override { return *store_; }
  Device& device() noexcept override { return *device_; }
  const FileSource& files() const noexcept override { return *files_; }
  Resources& resources() noexcept override { return *resources_; }
  void commit_store() override { store_->commit(); }
  void flush_store() override { store_->flush(); }

 private:
  // In the order they are made; they go in the reverse one (the store last).
  std::unique_ptr<Store> store_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<FileSource> files_;
  std::unique_ptr<Resources> resources_;
};

}  // namespace

void ProgramRoot::register_engine(Registry& registry) { register_engine_behaviours(registry); }

std::unique_ptr<ProgramServices> ProgramRoot::make_services(const ProgramOptions& options, Log& log) {
  return std::make_unique<DefaultServices>(options, log);
}

}  // namespace eng
