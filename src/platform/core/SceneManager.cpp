// Placeholder until the scene loader lands: knows the build list, loads nothing.
#include "platform/core/SceneManager.h"

#include "platform/core/Program.h"

namespace eng {

class SceneLoader {};
struct SceneManager::Pending {};

SceneManager::SceneManager(Program& program) : program_(program) {}
SceneManager::~SceneManager() = default;
bool SceneManager::read_build_list() { return false; }
int SceneManager::index_of(std::string_view) const { return -1; }
std::shared_ptr<SceneLoadOperation> SceneManager::load_async(std::string_view) { return nullptr; }
bool SceneManager::load_now(int) { return false; }
bool SceneManager::load_now(std::string_view) { return false; }
std::string SceneManager::active_name() const { return {}; }
int SceneManager::active_index() const { return -1; }
bool SceneManager::loading() const noexcept { return false; }
void SceneManager::on_end_frame(World&) {}
bool SceneManager::start_now(int) { return false; }
void SceneManager::finish(Pending&) {}

}  // namespace eng
