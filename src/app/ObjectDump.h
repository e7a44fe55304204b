#pragma once
// The object tree as text, for the scenario command `dump`: each object with its tag and activation
// (own flag / in hierarchy), each behaviour with its enabled flag and its fields' text.
//
//   World  tag=Untagged  active=true/true
//     Door  tag=Door  active=false/false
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

 private:
  static void append(std::string& out, const eng::SceneObject& object, int depth);
};

}  // namespace app
