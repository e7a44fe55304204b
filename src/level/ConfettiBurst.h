#pragma once
// A burst of confetti over a panel: each time its object comes on, its child widgets fly out from
// where they stand, fall, tumble and fade, and after `Seconds` the object switches itself off.
// The pieces are scene data (small Images); their paths are worked out here from their place in the
// list, so a burst looks the same every time.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"

namespace eng {
class DataReport;
class Image;
class WidgetRect;
struct TypeInfo;
}  // namespace eng

namespace game {

class ConfettiBurst : public eng::Behaviour {
 public:
  [[nodiscard]] static eng::TypeInfo describe();

  float Seconds = 1.8f;
  float Speed = 900.0f;    // canvas units a second, the fastest piece
  float Gravity = 1500.0f; // canvas units a second, each second

  void on_check(eng::DataReport& report) const override;
  void on_enable() override;
  void on_update() override;

  [[nodiscard]] float elapsed() const noexcept { return elapsed_; }

 private:
  struct Piece {
    eng::WidgetRect* rect = nullptr;
    eng::Image* image = nullptr;
    glm::vec2 start{0.0f};
    glm::vec2 size{0.0f};
    glm::vec2 velocity{0.0f};
    float spin = 0.0f;  // tumbles a second
    float alpha = 1.0f;
  };
  void place(Piece& p, float t) const;
  std::vector<Piece> pieces_;
  bool gathered_ = false;
  float elapsed_ = 0.0f;
};

}  // namespace game
