#pragma once
// A keyframed clip: tracks of one property of the animated object or of a named descendant, sampled
// with linear interpolation (rotations as quaternions, visibility as a step).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace eng {

class SceneObject;

enum class AnimProperty { Position, Rotation, Scale, Color, Active };

[[nodiscard]] const char* anim_property_name(AnimProperty p);

struct AnimTrack {
  std::string target;  // path below the animated object ("Hinge/Leaf"); empty: the object itself
  AnimProperty property = AnimProperty::Position;
  std::string component = "MeshVisual";  // colour tracks: the type whose "color" field is set
  std::vector<float> times;                // increasing
  // One per key. Position/scale: xyz; rotation: the key's quaternion as (x, y, z, w); colour:
  // rgba; visibility: x is 1 or 0.
  std::vector<glm::vec4> values;

  // The value at a time; holds the first key before it and the last key after it.
  [[nodiscard]] glm::vec4 sample(float t) const;
};

struct AnimEvent {
  float time = 0.0f;
  // The binding as written; invoked by the animator (see Animator::fire_event).
  std::shared_ptr<const nlohmann::json> binding;
};

struct AnimClip {
  std::string name;  // the file name for library clips; empty when inline
  float duration = 0.0f;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;

  // Reads a clip from scene or file data. Returns an empty string on success, else the reason.
  [[nodiscard]] static std::string from_json(AnimClip& out, const nlohmann::json& j);
};

}  // namespace eng
