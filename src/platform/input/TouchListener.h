#pragma once
// Something that reacts to the frame's touches during the input pass (the widgets' pointer events).
namespace eng {

class Input;
class World;

class TouchListener {
 public:
  virtual ~TouchListener() = default;
  // Called once per frame in the input pass, after the frame's touches are known.
  virtual void on_touches(World& world, const Input& input) = 0;
};

}  // namespace eng
