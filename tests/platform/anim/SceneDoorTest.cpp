// The door as designers write it: scene data and a shared clip file, opened and closed through its
// "IsOpen" parameter; and a typo in its state names failing the load.
#include "platform/anim/AnimTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace {

using anim_test::AnimFixture;

class SceneDoorTest : public AnimFixture {};

TEST_F(SceneDoorTest, DoorFromSceneDataOpensAndClosesOnIsOpen) {
  ASSERT_TRUE(program_.scenes().load_now("Door")) << last_line();
  eng::SceneObject* door = world.find_with_tag("door1");
  ASSERT_NE(door, nullptr);
  eng::SceneObject* hinge = door->find("Hinge");
  ASSERT_NE(hinge, nullptr);
  auto* anim = door->get_component<eng::Animator>();
  ASSERT_NE(anim, nullptr);
  auto yaw = [&] { return eng::Transform::euler_from_quat(hinge->transform().local_rotation()).y; };

  frames(2);
  EXPECT_EQ(anim->current_state(), "Closed");
  anim->set_bool("IsOpen", true);
  seconds(1);
  EXPECT_NEAR(yaw(), 90.0f, 0.01f);
  frames(1);
  EXPECT_EQ(anim->current_state(), "Open");
  EXPECT_EQ(program_.log().count_containing("Door: opened"), 1u);  // the clip file's event, bound per door

  anim->set_bool("IsOpen", false);
  seconds(0.5);
  frames(1);
  EXPECT_EQ(anim->current_state(), "Closed");
  EXPECT_NEAR(yaw(), 0.0f, 0.01f);
  EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneDoorTest, UnknownStateNamesFailTheLoadNamingTheField) {
  EXPECT_FALSE(program_.scenes().load_now("DoorTypo"));
  EXPECT_GE(program_.log().count_containing("defaultState \"Opn\""), 1u);
  EXPECT_GE(program_.log().count_containing("\"to\" state \"Opem\""), 1u);
  EXPECT_GE(program_.log().count_containing("states"), 1u);
}

}  // namespace
