#include "platform/core/SceneManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <future>
#include <sstream>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/JsonText.h"
#include "platform/core/Program.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/SceneLoader.h"
#include "platform/files/FileSource.h"

namespace eng {

namespace {

// Scenes whose start handlers load the next scene at once chain; more than this in one end of frame
// is a loop, and the rest waits for the next frame.
constexpr int kMaxChainedLoads = 16;

// tolower() is undefined for negative values other than EOF, and a plain char may be negative, so
// each byte goes through unsigned char first.
std::string lower_name(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

struct SceneManager::Pending {
  int index = -1;
  std::string name;
  std::shared_ptr<SceneLoadOperation> op;
  std::future<std::unique_ptr<SceneDocument>> parsing;
  std::unique_ptr<SceneBuilder> builder;
  enum class Stage { Parsing, Building, Ready } stage = Stage::Parsing;
  int ready_frames = 0;  // ends of frame seen while ready
  double started_at = -1.0;  // real time of its first end of frame
};

SceneManager::SceneManager(Program& program)
    : program_(program), loader_(std::make_unique<SceneLoader>(program.files(), program.registry())) {
  if (program.files().exists("scenes/build.json")) (void)read_build_list();
  for (const std::string& line : loader_->tag_list_problems()) program_.log().error(line);
}

void SceneManager::report_notices(const SceneDocument& doc) {
  Log& log = program_.log();
  for (const auto& line : doc.notices.lines) log.error(line);
  if (doc.notices.dropped > 0)
    log.error(doc.file + ": ... and " + std::to_string(doc.notices.dropped) + " more lines like these");
}

SceneManager::~SceneManager() {
  // The worker only reads files and the registry, but it must be done before the loader goes.
  for (auto& p : pending_)
    if (p->parsing.valid()) p->parsing.wait();
  pending_.clear();
  immediate_.clear();
}

bool SceneManager::read_build_list() {
  const std::string file = "scenes/build.json";
  const FileRead text = program_.files().read(file, kMaxListFileBytes, "a build list");
  if (text.status == FileStatus::NotFound) {
    program_.log().error(file + ": file not found; it lists the scenes in build order: {\"scenes\": [\"Splash\", ...]}");
    return false;
  }
  if (!text.ok()) {
    program_.log().error(file + ": " + FileSource::describe_failure(text));
    return false;
  }
  std::vector<std::string> names;
  std::string error;
  if (!parse_build_list(text.bytes, names, error)) {
    program_.log().error(file + ": " + error);
    return false;
  }
  build_ = std::move(names);
  return true;
}

// names is filled as entries pass, so after a false return it may hold those before the bad one.
// read_build_list() therefore parses into a local, and a failed re-read keeps the earlier list.
bool SceneManager::parse_build_list(std::string_view text, std::vector<std::string>& names, std::string& error) {
  names.clear();
  nlohmann::json j;
  if (!parse_json(text, j, error)) return false;
  auto scenes = j.is_object() ? j.find("scenes") : j.end();
  if (!j.is_object() || scenes == j.end() || !scenes->is_array()) {
    error = "expected {\"scenes\": [\"Splash\", \"MainMenu\", ...]}";
    return false;
  }
  std::unordered_set<std::string> seen;  // lower-cased: names ignore letter case
  for (const auto& s : *scenes) {
    if (!s.is_string() || !SceneLoader::valid_name(s.get_ref<const std::string&>())) {
      error = "entry " + std::to_string(names.size()) + " (" + json_shown(s) +
              ") is not a scene name; use the scene file's name without folders or \".json\"";
      return false;
    }
    const std::string& n = s.get_ref<const std::string&>();
    // With ["Splash", "Menu", "splash"], seen holds splash and menu when the third entry arrives,
    // so insert() refuses it. index_of() relies on this: its first match is the only one.
    if (!seen.insert(lower_name(n)).second) {
      error = "scene \"" + n + "\" is listed twice (names ignore letter case); keep one";
      return false;
    }
    names.push_back(n);
  }
  return true;
}

int SceneManager::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i)
    if (same_name(build_[i], name)) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<SceneLoadOperation> SceneManager::load_async(std::string_view name) {
  const int index = index_of(name);
  if (index < 0) {
    std::string list;
    for (const auto& b : build_) list += (list.empty() ? "" : ", ") + b;
    program_.log().error("Scene \"" + std::string(name) + "\" is not in scenes/build.json (" +
                         (list.empty() ? std::string("it lists none") : "it lists " + list) +
                         "); add it there or fix the name");
    return nullptr;
  }
  auto p = std::make_unique<Pending>();
  p->index = index;
  // The list's spelling is kept, not the caller's: asking for "mainmenu" when "MainMenu" is listed
  // loads "MainMenu", which matters where file names are case-sensitive.
  p->name = build_[static_cast<std::size_t>(index)];
  p->op = std::make_shared<SceneLoadOperation>();
  p->op->scene_name_ = p->name;
  if (!pending_.empty())
    program_.log().info("Scene \"" + p->name + "\" queued: \"" + pending_.back()->name +
                        "\" is still loading; it follows when that one is done");
  // The lambdas hold the loader's address and their own copy of the name, so the worker never
  // touches the Pending. With a thread, the parse starts here even for a queued load; only the
  // later stages wait their turn in advance().
  const SceneLoader* loader = loader_.get();
  const std::string scene = p->name;
  try {
    p->parsing = std::async(std::launch::async, [loader, scene] { return loader->load(scene); });
  } catch (const std::system_error&) {
    // No thread to be had: parse on the main thread at the end of the frame instead.
    p->parsing = std::async(std::launch::deferred, [loader, scene] { return loader->load(scene); });
  }
  auto op = p->op;
  pending_.push_back(std::move(p));
  return op;
}

bool SceneManager::load_now(int build_index) {
  if (build_index < 0 || static_cast<std::size_t>(build_index) >= build_.size()) {
    program_.log().error("Scene build index " + std::to_string(build_index) + " is out of range: scenes/build.json lists " +
                         std::to_string(build_.size()) + " scenes (0 to " + std::to_string(build_.size()) + " - 1)");
    return false;
  }
  return start_now(build_index);
}

bool SceneManager::load_now(std::string_view name) {
  const int index = index_of(name);
  if (index < 0) {
    program_.log().error("Scene \"" + std::string(name) + "\" is not in scenes/build.json; add it there or fix the name");
    return false;
  }
  return start_now(index);
}

// Builds the dormant scene now, so that the answer is known at once; it comes to life at the end
// of the frame (at once outside a frame).
bool SceneManager::start_now(int index) {
  auto p = std::make_unique<Pending>();
  p->index = index;
  p->name = build_[static_cast<std::size_t>(index)];
  p->op = std::make_shared<SceneLoadOperation>();
  p->op->scene_name_ = p->name;
  std::unique_ptr<SceneDocument> doc = loader_->load(p->name);
  report_notices(*doc);
  if (!doc->readable) {
    fail(*p, *doc);
    return false;
  }
  p->builder = std::make_unique<SceneBuilder>(program_.world(), std::move(doc), index);
  (void)p->builder->step(p->builder->total());
  if (!p->builder->finish()) {
    fail(*p, p->builder->document());
    return false;
  }
  p->stage = Pending::Stage::Ready;
  p->op->progress_ = 0.9f;
  if (!pending_.empty())
    program_.log().info("Scene \"" + p->name + "\" loads now, ahead of \"" + pending_.front()->name +
                        "\" which is still loading in the background and follows it");
  immediate_.push_back(std::move(p));
  // Inside a frame the scene waits for on_end_frame(). During an activation it waits too: the
  // start handler that asked for it is still running, and activate_queued() takes it up once that
  // activation has returned.
  if (!program_.world().in_frame() && !activating_) activate_queued();
  return true;
}

// Ends the load with both failed and done set, so a caller polling is_done() does not wait
// forever. doc may belong to p.builder, so the builder is released last, after every use of doc.
void SceneManager::fail(Pending& p, const SceneDocument& doc) {
  Log& log = program_.log();
  for (const auto& line : doc.errors.lines) log.error(line);
  if (doc.errors.dropped > 0) log.error(doc.file + ": ... and " + std::to_string(doc.errors.dropped) + " more errors");
  const std::string current = active_name();
  log.error("Scene \"" + p.name + "\" not loaded (" + std::to_string(doc.errors.count()) + " error" +
            (doc.errors.count() == 1 ? "" : "s") + "); " +
            (current.empty() ? std::string("no scene is active") : "scene \"" + current + "\" stays"));
  p.op->failed_ = true;
  p.op->done_ = true;
  p.builder.reset();
}

void SceneManager::finish(Pending& p) {
  program_.log().info("Scene \"" + p.name + "\" (build index " + std::to_string(p.index) + ") loaded: " +
                      std::to_string(p.builder->total()) + " objects");
  // Start handlers may call load_now() from inside activate(); the flag makes start_now() queue
  // that scene instead of activating it there. done_ is set only afterwards, so those handlers
  // still see this operation unfinished.
  activating_ = true;
  p.builder->activate();
  activating_ = false;
  p.op->progress_ = 1.0f;
  p.op->done_ = true;
  p.builder.reset();
}

void SceneManager::activate_queued() {
  int chained = 0;
  while (!immediate_.empty()) {
    // Sixteen scenes may activate in one call; the seventeenth pass stops with the remaining
    // entries still in immediate_.
    if (chained++ >= kMaxChainedLoads) {
      program_.log().error("Scenes loaded each other " + std::to_string(kMaxChainedLoads) +
                           " times in one frame; the rest waits for the next frame (check start handlers that load "
                           "a scene)");
      return;
    }
    // Taken out of the queue before finish(), because a start handler may append to immediate_ and
    // move its storage.
    std::unique_ptr<Pending> p = std::move(immediate_.front());
    immediate_.erase(immediate_.begin());
    finish(*p);
  }
}

// How far through the paced time a load is, 0..1 (1 without pacing).
float SceneManager::paced(Pending& p) const {
  const double pace = paced_seconds_;
  const double now = program_.world().time().real_time;
  if (p.started_at < 0.0) p.started_at = now;
  if (pace <= 0.0) return 1.0f;
  return static_cast<float>(std::clamp((now - p.started_at) / pace, 0.0, 1.0));
}

bool SceneManager::advance(Pending& p) {
  const float pace = paced(p);
  if (p.stage == Pending::Stage::Parsing) {
    // Fixed-step runs (scenarios, headless) wait for the parse, so a load takes the same number of
    // frames on every machine; a real-time run polls and keeps drawing frames meanwhile.
    if (program_.options().deterministic_loading) p.parsing.wait();
    else if (p.parsing.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
    std::unique_ptr<SceneDocument> doc;
    try {
      doc = p.parsing.get();
    } catch (const std::exception& e) {
      doc = std::make_unique<SceneDocument>();
      doc->name = p.name;
      doc->file = "scenes/" + p.name + ".json";
      doc->errors.add(doc->file + ": could not be read (" + e.what() + ")");
    }
    report_notices(*doc);
    if (!doc->readable) {
      fail(p, *doc);
      return true;
    }
    p.builder = std::make_unique<SceneBuilder>(program_.world(), std::move(doc), p.index);
    p.stage = Pending::Stage::Building;
    p.op->progress_ = 0.1f;
  }
  if (p.stage == Pending::Stage::Building) {
    const bool built = p.builder->step(budget_);
    const std::size_t total = p.builder->total();
    const float done = total == 0 ? 1.0f : static_cast<float>(p.builder->built()) / static_cast<float>(total);
    p.op->progress_ = 0.1f + 0.8f * std::min(done, pace);
    if (!built) return false;
    if (!p.builder->finish()) {
      fail(p, p.builder->document());
      return true;
    }
    // Seen full for one whole frame, and drawn, before the switch: the frame that first reads 0.9
    // is rendered after its end of frame, so the scene activates at the end of the frame after it.
    p.stage = Pending::Stage::Ready;
    if (pace >= 1.0f) p.op->progress_ = 0.9f;
    return false;
  }
  if (p.op->progress_ < 0.9f) {
    // Built, but the paced time is not over: the bar goes on rising until it is.
    p.op->progress_ = pace >= 1.0f ? 0.9f : 0.1f + 0.8f * pace;
    return false;
  }
  if (++p.ready_frames < 2) return false;
  finish(p);
  return true;
}

// The front entry stays in pending_ while its start handlers run. They may append to the vector,
// which can move the pointers but not the Pending that advance() works on, and the entry is still
// first when it is erased.
void SceneManager::on_end_frame(World&) {
  activate_queued();
  // One background load moves per frame; the next queued one starts at the next end of frame.
  if (!pending_.empty() && advance(*pending_.front())) pending_.erase(pending_.begin());
  // Start handlers of a scene that just came to life may have asked for another at once.
  activate_queued();
}

std::string SceneManager::active_name() const {
  const SceneRecord* s = program_.world().active_scene();
  return s != nullptr ? s->name : std::string();
}

int SceneManager::active_index() const {
  const SceneRecord* s = program_.world().active_scene();
  return s != nullptr ? s->build_index : -1;
}

// An immediate load leaves its queue before it activates, a background load only after, so start
// handlers of a background scene still read true.
bool SceneManager::loading() const noexcept { return !pending_.empty() || !immediate_.empty(); }

}  // namespace eng
