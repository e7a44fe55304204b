// Loading and switching scenes: build list and letter case, lifecycle order, background loads and
// their progress, queued loads, loads asked for during a frame, keep-alive objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "SceneTestSupport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace {

using testing_support::recordings;

class Scenes : public ::testing::Test {
 protected:
  scene_test::SceneWorld p_world{scene_test::fixture("scenes-basic")};
  eng::Program& p = p_world.program;
  eng::SceneManager& scenes() { return p.scenes(); }
  bool recorded(const std::string& line) {
    return std::find(recordings().begin(), recordings().end(), line) != recordings().end();
  }
};

TEST_F(Scenes, ReadsTheBuildListAndIgnoresLetterCase) {
  EXPECT_EQ(scenes().build_list(), (std::vector<std::string>{"Hub", "GamePlay", "Empty"}));
  EXPECT_EQ(scenes().index_of("GamePlay"), 1);
  EXPECT_EQ(scenes().index_of("gameplay"), 1);
  EXPECT_EQ(scenes().index_of("Nowhere"), -1);
  ASSERT_TRUE(scenes().load_now("Gameplay"));
  EXPECT_EQ(scenes().active_name(), "GamePlay");  // the build list's spelling
  EXPECT_EQ(scenes().active_index(), 1);
  ASSERT_TRUE(scenes().load_now(2));
  EXPECT_EQ(scenes().active_name(), "Empty");
  EXPECT_FALSE(scenes().load_now(3));
  EXPECT_FALSE(scenes().load_now("Nowhere"));
  EXPECT_EQ(scenes().load_async("Nowhere"), nullptr);
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "Scene \"Nowhere\" is not in scenes/build.json"));
  EXPECT_EQ(scenes().active_name(), "Empty");
}

TEST_F(Scenes, RunsCreateAndEnableInSceneOrderThenStarts) {
  ASSERT_TRUE(scenes().load_now("GamePlay"));
  EXPECT_EQ(recordings(), (std::vector<std::string>{"A:create", "A:enable", "A2:create", "A1:create", "A1:enable",
                                                    "C:create", "C:enable", "A:start", "A1:start", "C:start"}));
}

TEST_F(Scenes, UnloadsTheOldSceneButKeepsKeepAliveObjects) {
  ASSERT_TRUE(scenes().load_now("Hub"));
  ASSERT_EQ(p.world().keep_alive_roots().size(), 1u);
  EXPECT_TRUE(recorded("Music:start"));
  recordings().clear();
  ASSERT_TRUE(scenes().load_now("GamePlay"));
  EXPECT_TRUE(recorded("M:destroy"));
  EXPECT_FALSE(recorded("Music:destroy"));
  EXPECT_EQ(recordings().front(), "M:disable");  // the old scene goes before the new one comes
  EXPECT_EQ(p.world().find_path("Manager"), nullptr);
  ASSERT_NE(p.world().find_path("Music"), nullptr);
  EXPECT_TRUE(p.world().find_path("Music")->keep_alive());
}

TEST_F(Scenes, BackgroundLoadHoldsAtNinetyPercentForAFrameBeforeActivating) {
  ASSERT_TRUE(scenes().load_now("Hub"));
  scenes().set_build_budget(2);  // GamePlay has 4 objects: two slices
  auto op = scenes().load_async("gameplay");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->scene_name(), "GamePlay");
  EXPECT_TRUE(scenes().loading());

  std::vector<float> seen;
  ASSERT_TRUE(scene_test::frames_until(p, [&] {
    seen.push_back(op->progress());
    return op->progress() >= 0.9f;
  }));
  ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(scenes().active_name(), "Hub");  // still the old scene while the bar shows full
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float f) { return f > 0.1f && f < 0.9f; }));

  p.frame(1.0 / 60);  // the frame that reads 0.9 is also drawn before the switch
  EXPECT_FALSE(op->is_done());
  EXPECT_EQ(scenes().active_name(), "Hub");
  p.frame(1.0 / 60);
  EXPECT_TRUE(op->is_done());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scenes().active_name(), "GamePlay");
  EXPECT_FALSE(scenes().loading());
  EXPECT_TRUE(recorded("C:start"));
}

// Paced for a window: a scene that builds in one frame still takes the paced time, its progress
// rising evenly over it (a bar seen filling), then holds at 0.9 for a drawn frame as before.
TEST(PacedSceneLoad, RisesEvenlyOverThePacedTimeThenActivates) {
  eng::ProgramOptions o = scene_test::options_for(scene_test::fixture("scenes-basic"));
  o.deterministic_loading = true;
  scene_test::SceneWorld p_world(o);
  eng::Program& p = p_world.program;
  p.scenes().set_paced_load_seconds(0.5);
  ASSERT_TRUE(p.scenes().load_now("Hub"));
  auto op = p.scenes().load_async("GamePlay");
  std::vector<float> seen;
  int frames = 0;
  while (!op->is_done() && frames < 200) {
    p.frame(0.05);
    seen.push_back(op->progress());
    ++frames;
  }
  ASSERT_TRUE(op->is_done());
  EXPECT_EQ(p.scenes().active_name(), "GamePlay");
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  // Ten steps of 0.05 s: at least six distinct values on the way to 0.9, none before its time.
  std::vector<float> distinct = seen;
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  EXPECT_GE(distinct.size(), 6u);
  EXPECT_GE(frames, 11);
  EXPECT_LE(frames, 14);
  for (int i = 0; i < frames && seen[static_cast<std::size_t>(i)] < 0.9f; ++i)
    EXPECT_LE(seen[static_cast<std::size_t>(i)], 0.1f + 0.8f * std::min(1.0f, 0.05f * static_cast<float>(i) / 0.5f) + 1e-4f) << i;
}

TEST_F(Scenes, QueuesASecondBackgroundLoadAfterTheFirst) {
  auto first = scenes().load_async("Hub");
  auto second = scenes().load_async("Empty");
  EXPECT_TRUE(scene_test::any_line_contains(p.log(), "Scene \"Empty\" queued"));
  std::vector<std::string> actives;
  EXPECT_TRUE(scene_test::frames_until(p, [&] {
    if (actives.empty() || actives.back() != scenes().active_name()) actives.push_back(scenes().active_name());
    return second->is_done();
  }));
  EXPECT_TRUE(first->is_done());
  EXPECT_TRUE(second->is_done());
  EXPECT_EQ(actives, (std::vector<std::string>{"", "Hub", "Empty"}));
}

// A handler asking for a scene at once: it comes to life at the end of that frame.
class LoadOnStart : public eng::Behaviour {
 public:
  std::string next;
  void on_update() override {
    if (next.empty()) return;
    loaded = program().scenes().load_now(next);
    still_here = program().scenes().active_name();
    next.clear();
  }
  bool loaded = false;
  std::string still_here;
};

TEST(SceneLoadDuringAFrame, CompletesAtTheEndOfThatFrame) {
  auto opts = scene_test::options_for(scene_test::fixture("scenes-basic"));
  opts.registrars.push_back([](eng::Registry& r) {
    r.add(eng::TypeBuilder<LoadOnStart>("LoadOnStart").field("next", &LoadOnStart::next).build());
  });
  scene_test::SceneWorld p_world(opts);
  eng::Program& p = p_world.program;
  ASSERT_TRUE(p.scenes().load_now("Empty"));
  eng::SceneObject& o = p.world().create_object("Loader");
  p.world().keep_alive(o);
  auto& l = p.world().add_component<LoadOnStart>(o);
  l.next = "GamePlay";
  p.frame(1.0 / 60);
  EXPECT_TRUE(l.loaded);
  EXPECT_EQ(l.still_here, "Empty");
  EXPECT_EQ(p.scenes().active_name(), "GamePlay");
}

}  // namespace
