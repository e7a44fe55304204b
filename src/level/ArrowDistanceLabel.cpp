/*
 * Projects the arrow's world position through the live camera and moves a text widget there each
 * frame. on_update() first finds the parts it needs, then blanks the label if there is nothing to
 * show. Otherwise it turns the 0..1 point from viewport_point() into canvas units and writes the
 * rounded distance.
 */
#include "level/ArrowDistanceLabel.h"

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "level/ArrowController.h"
#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetRect.h"

namespace game {

eng::TypeInfo ArrowDistanceLabel::describe() {
  return eng::TypeBuilder<ArrowDistanceLabel>("ArrowDistanceLabel")
      .field("Arrow", &ArrowDistanceLabel::Arrow)
      .field("Offset", &ArrowDistanceLabel::Offset)
      .build();
}

void ArrowDistanceLabel::on_check(eng::DataReport& report) const {
  report.set("Arrow", Arrow.get() != nullptr, "the distance would not be shown");
  if (get_component<eng::Text>() == nullptr) report.problem("", "no Text on its object to write the distance in");
  if (get_component<eng::WidgetRect>() == nullptr) report.problem("", "no WidgetRect on its object to place it by the arrow");
}

// The point is turned into camera space, then divided by half the view's extent at its depth. With
// a 90 degree viewAngle (tan_half 1) and aspect 2, a local point (2, 1, 4) gives 0.5 + 0.5 * 2 / 8
// = 0.625 across and 0.5 + 0.5 * 1 / 4 = 0.625 up.
bool ArrowDistanceLabel::viewport_point(const eng::Camera& camera, const glm::vec3& world, glm::vec2& out) {
  const eng::Transform& t = camera.transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  // Keeps the division below away from zero; `out` is left unwritten.
  if (local.z <= 1e-3f) return false;
  const float tan_half = std::tan(glm::radians(camera.viewAngle) * 0.5f);
  out = {0.5f + 0.5f * local.x / (local.z * tan_half * camera.aspect()), 0.5f + 0.5f * local.y / (local.z * tan_half)};
  return true;
}

void ArrowDistanceLabel::on_update() {
  auto* text = get_component<eng::Text>();
  auto* rect = get_component<eng::WidgetRect>();
  const ArrowController* arrow = Arrow.get();
  if (text == nullptr || rect == nullptr || arrow == nullptr) return;
  const eng::Camera* camera = eng::Camera::live(program());
  // Filled only when viewport_point() succeeds, the last test below, so it is not read before
  // then.
  glm::vec2 at;
  auto* backing = get_component<eng::Image>();
  // Standing at the mark, the arrow has nothing left to show.
  if (arrow->GetActiveCheckPoint() == nullptr || camera == nullptr || !arrow->game_object().active_in_hierarchy() ||
      arrow->_distance < 1.0f || !viewport_point(*camera, arrow->transform().position(), at)) {
    text->set_text("");
    if (backing != nullptr) backing->set_enabled(false);
    return;
  }
  if (backing != nullptr) backing->set_enabled(true);
  const float scale = eng::ui_scale_of(game_object());
  const glm::vec2 screen = glm::vec2(eng::Screen::size_of(program()));
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  // Pixels to canvas units: the middle of a 1920 x 1080 screen at scale 2 is (480, 270), and the
  // default Offset makes it (550, 270).
  rect->anchorOffset = at * screen / (scale > 0.0f ? scale : 1.0f) + Offset;
  text->set_text(std::to_string(static_cast<long>(std::lround(arrow->_distance))) + " m");
}

}  // namespace game
