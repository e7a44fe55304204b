#pragma once
// A gate that opens while the teacher ("AI") is inside its trigger volume: "IsOpen" on `anm`.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace eng {
class Animator;
class Collider;
class DataReport;
struct TypeInfo;
}  // namespace eng

namespace game {

class Gate : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> anm;

  void on_trigger_enter(eng::Collider& other) override;
  void on_trigger_exit(eng::Collider& other) override;
  void on_check(eng::DataReport& report) const override;

  static eng::TypeInfo describe();
};

}  // namespace game
