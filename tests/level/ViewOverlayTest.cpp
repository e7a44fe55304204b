// What the game puts in front of the eye, measured on the screen with the game's own play scene:
// the guide arrow reads as an arrow toward its target whichever way that lies, its distance label
// stays clear of it, and no level's carried item covers more than a tenth of the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/GameBehaviours.h"
#include "level/ArrowController.h"
#include "level/ArrowDistanceLabel.h"
#include "level/CrosshairReticle.h"
#include "level/Level_Manager.h"
#include "level/PrankTable.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshVisual.h"
#include "platform/store/Store.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WidgetRect.h"
#include "support/TestWorld.h"

namespace {

using testing_support::TestWorld;

const std::vector<glm::ivec2> kScreens = {{1280, 720}, {800, 480}};

struct InView : ::testing::Test {
  TestWorld game{PH_SOURCE_DIR, {game::register_game_behaviours}, TestWorld::Start::None};

  void play_level(int index) {
    game.program.store().set_int("Accept", 1);
    game.program.store().set_int("Levels", index);
    game.program.store().set_int("FirstPlayGuideDone", 1);
    ASSERT_TRUE(game.load("GamePlay"));
    game.frames(2);
    game::Level_Manager::instance()->SkipCutScene();
    game.frames(5);
  }
  eng::SceneObject& at(const char* path) {
    eng::SceneObject* o = game.world.find_path(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Where a world point shows, in pixels from the bottom-left corner; false behind the eye.
  bool on_screen(const glm::vec3& world, glm::vec2& px) {
    const eng::Camera* camera = eng::Camera::live(game.program);
    if (camera == nullptr || !game::ArrowDistanceLabel::viewport_point(*camera, world, px)) return false;
    px *= glm::vec2(eng::Screen::size_of(game.program));
    return true;
  }
  // Points on the surface of every shown mesh at or under `root`, in pixels; false if one is
  // behind the eye. Each mesh gives its own group, so its outline can be taken.
  bool mesh_outlines(const eng::SceneObject& root, std::vector<std::vector<glm::vec2>>& out) {
    std::vector<const eng::SceneObject*> todo{&root};
    while (!todo.empty()) {
      const eng::SceneObject* o = todo.back();
      todo.pop_back();
      if (!o->active_in_hierarchy()) continue;
      for (const eng::SceneObject* c : o->children()) todo.push_back(c);
      const auto* mesh = o->get_component<eng::MeshVisual>();
      if (mesh == nullptr || !mesh->enabled()) continue;
      std::vector<glm::vec3> local;
      if (mesh->mesh == "cylinder" || mesh->mesh == "capsule") {
        for (int i = 0; i < 24; ++i) {
          const float a = glm::radians(15.0f * static_cast<float>(i));
          for (const float y : {-1.0f, 1.0f}) local.emplace_back(0.5f * std::cos(a), y, 0.5f * std::sin(a));
        }
      } else {
        for (const float x : {-0.5f, 0.5f})
          for (const float y : {-0.5f, 0.5f})
            for (const float z : {-0.5f, 0.5f}) local.emplace_back(x, y, z);
      }
      const glm::mat4 to_world = o->transform().local_to_world();
      std::vector<glm::vec2>& group = out.emplace_back();
      for (const glm::vec3& p : local) {
        glm::vec2 px;
        if (!on_screen(glm::vec3(to_world * glm::vec4(p, 1.0f)), px)) return false;
        group.push_back(px);
      }
    }
    return true;
  }
  void set_screen(glm::ivec2 s) {
    eng::Screen::set_size(game.program, s.x, s.y);
    game.frames(2);
  }
  static std::string named(glm::ivec2 s) { return std::to_string(s.x) + "x" + std::to_string(s.y); }
};

// The outline of a set of points (counter-clockwise), by Andrew's monotone chain.
std::vector<glm::vec2> hull(std::vector<glm::vec2> p) {
  std::sort(p.begin(), p.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (p.size() < 3) return p;
  const auto turn = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
  std::vector<glm::vec2> h(2 * p.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && turn(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  h.resize(k - 1);
  return h;
}

bool inside(const std::vector<glm::vec2>& h, glm::vec2 q) {
  if (h.size() < 3) return false;
  for (std::size_t i = 0; i < h.size(); ++i) {
    const glm::vec2 a = h[i], b = h[(i + 1) % h.size()];
    if ((b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) < 0.0f) return false;
  }
  return true;
}

// The share of the screen that the outlines cover together, sampled every 2 pixels.
float covered(const std::vector<std::vector<glm::vec2>>& groups, glm::ivec2 screen) {
  std::vector<std::vector<glm::vec2>> hulls;
  for (const auto& g : groups) hulls.push_back(hull(g));
  int in = 0, all = 0;
  for (int y = 1; y < screen.y; y += 2)
    for (int x = 1; x < screen.x; x += 2) {
      ++all;
      const glm::vec2 q(static_cast<float>(x), static_cast<float>(y));
      if (std::any_of(hulls.begin(), hulls.end(), [&](const auto& h) { return inside(h, q); })) ++in;
    }
  return static_cast<float>(in) / static_cast<float>(all);
}

float angle_between(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

TEST_F(InView, TheGuideArrowPointsEveryWayAndItsDistanceStaysClear) {
  play_level(0);
  const game::ArrowController* arrow = game::ArrowController::instance().get();
  ASSERT_NE(arrow, nullptr);
  eng::Transform* target = arrow->GetActiveCheckPoint();
  ASSERT_NE(target, nullptr);
  eng::SceneObject& dial = at("Player/CameraPivot/GuideArrowDial");
  eng::SceneObject& eye = at("Player/CameraPivot");
  eng::SceneObject& label = at("HUD/Controls/ArrowDistance");
  for (const glm::ivec2 s : kScreens) {
    set_screen(s);
    for (const float bearing : {0.0f, 30.0f, 60.0f, 90.0f, 135.0f, 180.0f, -135.0f, -90.0f, -45.0f, -10.0f}) {
      const std::string where = named(s) + ", target at " + std::to_string(static_cast<int>(bearing)) + " degrees";
      // The target 8 m away on the floor plan, that way from where the eye looks.
      glm::vec3 ahead = eye.transform().forward();
      ahead.y = 0.0f;
      const glm::vec3 way = glm::angleAxis(glm::radians(bearing), glm::vec3(0, 1, 0)) * glm::normalize(ahead);
      target->set_position(eye.transform().position() + 8.0f * way);
      game.frames(2);
      // Shaft to head on the screen: the way it points, and long enough to read.
      glm::vec2 tail, head, left, right;
      ASSERT_TRUE(on_screen(at("Player/CameraPivot/GuideArrowDial/Shaft").transform().position(), tail)) << where;
      ASSERT_TRUE(on_screen(at("Player/CameraPivot/GuideArrowDial/TipLeft").transform().position(), left)) << where;
      ASSERT_TRUE(on_screen(at("Player/CameraPivot/GuideArrowDial/TipRight").transform().position(), right)) << where;
      head = 0.5f * (left + right);
      const glm::vec2 along = head - tail;
      const float shown = glm::degrees(std::atan2(along.x, along.y));  // 0 up the screen, 90 right
      EXPECT_LT(angle_between(shown, bearing), 25.0f) << where << ": the arrow points at " << shown;
      EXPECT_GT(glm::length(along), 0.02f * static_cast<float>(s.y)) << where << ": the arrow shows end on";
      // The label beside it, clear of every part of it by a few pixels.
      std::vector<std::vector<glm::vec2>> parts;
      ASSERT_TRUE(mesh_outlines(dial, parts)) << where;
      const eng::Rect box = eng::ui_rect_of(label);
      constexpr float kGap = 4.0f;
      for (const auto& part : parts)
        for (const glm::vec2 p : part)
          if (p.x > box.x - kGap && p.x < box.x + box.width + kGap && p.y > box.y - kGap && p.y < box.y + box.height + kGap) {
            ADD_FAILURE() << where << ": the arrow reaches the distance label " << eng::rect_text(box) << " at (" << p.x
                          << ", " << p.y << ")";
            break;
          }
    }
  }
}

TEST_F(InView, NoLevelsCarriedItemCoversMoreThanATenthOfTheView) {
  for (int level = 1; level <= 10; ++level) {
    play_level(level - 1);
    auto* controller = at("Player").get_component<game::CrosshairReticle>();
    ASSERT_NE(controller, nullptr);
    std::vector<eng::SceneObject*> hand;
    if (const game::prank::Row* row = game::prank::of_level(level)) {
      for (const game::prank::Item& item : row->items) hand.push_back(controller->prank_object(item.hand).get());
    } else {
      hand.push_back(controller->PlayerHandKey.get());
    }
    for (eng::SceneObject* item : hand) {
      ASSERT_NE(item, nullptr) << "level " << level;
      for (eng::SceneObject* o = item; o != nullptr && !o->active_in_hierarchy(); o = o->parent()) o->set_active(true);
      for (const glm::ivec2 s : kScreens) {
        set_screen(s);
        std::vector<std::vector<glm::vec2>> parts;
        ASSERT_TRUE(mesh_outlines(*item, parts)) << "level " << level << " " << item->path() << ": behind the eye";
        ASSERT_FALSE(parts.empty()) << item->path();
        const float share = covered(parts, s);
        EXPECT_LE(share, 0.10f) << "level " << level << " " << named(s) << " " << item->path() << " covers " << share * 100.0f
                                << " % of the view";
      }
      item->set_active(false);
    }
  }
}

}  // namespace
