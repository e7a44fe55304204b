#pragma once
// A trail of footprints that lights up one print every 0.5 s of game time, in cyan, starting 1 s
// after it first starts; 0.5 s after the last print lights, all turn white and the first turns cyan
// again at once, for as long as the trail lives. Each print's look is its MeshVisual (a flat plane).
// A print without one, or an empty entry, ends the lighting with one error line.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace eng {
class SceneObject;
struct TypeInfo;
}  // namespace eng

namespace game {

class ColorChange : public eng::Behaviour {
 public:
  static constexpr double kFirstWait = 1.0;
  static constexpr double kStepWait = 0.5;
  static constexpr glm::vec4 kLit{0.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kPlain{1.0f, 1.0f, 1.0f, 1.0f};

  std::vector<eng::Ref<eng::SceneObject>> Feet;

  void on_start() override;

  static eng::TypeInfo describe();

 private:
  eng::Routine lighting();
  void tint(std::size_t foot, glm::vec4 colour);
};

}  // namespace game
