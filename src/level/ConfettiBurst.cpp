/*
 * Throws a panel's child widgets along paths computed from the time since the burst began.
 * on_enable() records each piece's resting look once, gives it a fixed velocity and spin, and
 * restarts the clock; on_update() advances the clock and has place() set every piece. At the end
 * the pieces return to rest before the object goes off.
 */
#include "level/ConfettiBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DataReport.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/WidgetRect.h"

namespace game {

namespace {
// A fixed spread in 0..1 for piece i and stream k: the same burst every time.
float spread(std::size_t i, unsigned k) {
  // Unsigned overflow wraps, so the mixing is well defined; the remainder 0..9999 over 9999
  // includes both ends.
  unsigned h = static_cast<unsigned>(i) * 2654435761u + k * 40503u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h % 10000u) / 9999.0f;
}
}  // namespace

eng::TypeInfo ConfettiBurst::describe() {
  return eng::TypeBuilder<ConfettiBurst>("ConfettiBurst")
      .field("Seconds", &ConfettiBurst::Seconds)
      .field("Speed", &ConfettiBurst::Speed)
      .field("Gravity", &ConfettiBurst::Gravity)
      .property("elapsed", [](const ConfettiBurst& b) { return b.elapsed(); })
      .build();
}

void ConfettiBurst::on_check(eng::DataReport& report) const {
  report.positive("Seconds", Seconds, "the burst would end before it began");
  if (game_object().children().empty()) report.problem("", "has no pieces (child widgets) to throw");
}

void ConfettiBurst::on_enable() {
  // Gathered only once: a burst cut short leaves its pieces in mid-air, and reading them again
  // would take that as their rest.
  if (!gathered_) {
    gathered_ = true;
    for (eng::SceneObject* child : game_object().children()) {
      Piece p;
      p.rect = child->get_component<eng::WidgetRect>();
      p.image = child->get_component<eng::Image>();
      if (p.rect == nullptr || p.image == nullptr) continue;
      p.start = p.rect->anchorOffset;
      p.size = p.rect->sizeOffset;
      p.alpha = p.image->color.w;
      pieces_.push_back(p);
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
      // Mostly up and out, a fan of about 150 degrees.
      const float angle = glm::radians(15.0f + 150.0f * spread(i, 1));
      // Between 45% and all of Speed: 405 to 900 at the default.
      const float speed = Speed * (0.45f + 0.55f * spread(i, 2));
      pieces_[i].velocity = glm::vec2(std::cos(angle), std::sin(angle)) * speed;
      pieces_[i].spin = 1.0f + 3.0f * spread(i, 3);
    }
  }
  elapsed_ = 0.0f;
  for (Piece& p : pieces_) place(p, 0.0f);
}

void ConfettiBurst::place(Piece& p, float t) const {
  p.rect->anchorOffset = p.start + p.velocity * t + glm::vec2(0.0f, -0.5f * Gravity * t * t);
  // Tumbling: the piece shows its edge and its face in turn.
  p.rect->sizeOffset = {p.size.x * (0.25f + 0.75f * std::abs(std::cos(p.spin * 3.14159f * t))), p.size.y};
  // The last 40% fades: with Seconds 1.8 it starts at 1.08, and at 1.44 half the piece's own alpha
  // is left.
  const float fade_from = Seconds * 0.6f;
  const float fade = t <= fade_from ? 1.0f : std::max(0.0f, 1.0f - (t - fade_from) / (Seconds - fade_from));
  p.image->color.w = p.alpha * fade;
}

void ConfettiBurst::on_update() {
  elapsed_ += world().time().delta;
  if (elapsed_ >= Seconds) {
    // Time zero restores place, width and alpha.
    for (Piece& p : pieces_) place(p, 0.0f);
    game_object().set_active(false);
    return;
  }
  for (Piece& p : pieces_) place(p, elapsed_);
}

}  // namespace game
