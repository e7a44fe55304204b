#pragma once
// The object tree as text, for the scenario command `dump`: each object with its tag, activation
// (own flag / in hierarchy) and world pose (position to the millimetre, Euler degrees to a tenth),
// each behaviour with its enabled flag, its fields' text and its shown read-only state (an
// Animator's state, an AudioSource's plays: whatever its type describes as a property).
//
//   World  tag=Untagged  active=true/true  pos=(0, 0, 0)  rot=(0, 0, 0)
//     Door  tag=Door  active=false/false  pos=(1.5, 0, -2)  rot=(0, 90, 0)
//       - Recording  enabled=false
//           label = ""
#include <string>

namespace eng {
class SceneObject;
class World;
}  // namespace eng

namespace app {

class ObjectDump {
 public:
  // The active scene's roots, then the keep-alive objects.
  [[nodiscard]] static std::string world(const eng::World& world);
  // One object and everything under it.
  [[nodiscard]] static std::string object(const eng::SceneObject& object);
  // "pos=(x, y, z)  rot=(x, y, z)": world position and rotation, rounded as the dump shows them.
  [[nodiscard]] static std::string pose(const eng::SceneObject& object);

 private:
  static void append(std::string& out, const eng::SceneObject& object, int depth);
};

}  // namespace app
