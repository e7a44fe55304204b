// The teacher figure as the player meets it face to face: the caught moment keeps her moving, and
// her glasses are a frame with clear lenses over eyes that show through them.
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "cutscenes/CutSceneTestSupport.h"
#include "platform/render/MeshVisual.h"

namespace cutscene_test {
namespace {

class TeacherFigure : public ProgramFixture {
 protected:
  TeacherFigure() : ProgramFixture(options(PH_FIXTURES_DIR "/teacher")) {}
  eng::Program& teacher_ = program_;

  [[nodiscard]] eng::SceneObject& at(const std::string& path) {
    eng::SceneObject* o = teacher_.world().find_path(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
  }
};

TEST_F(TeacherFigure, TheCatchingTeacherKeepsMovingThroughHerClip) {
  ASSERT_TRUE(teacher_.scenes().load_now("TeacherPoses"));
  teacher_.frame(kStep);
  // How far each part turns away from where it stood at the start, over one pass of the clip.
  const char* parts[] = {"Catch/Body", "Catch/Body/Torso", "Catch/Body/Torso/Head", "Catch/Body/Torso/ArmL",
                         "Catch/Body/Torso/ArmL/ElbowL", "Catch/Body/Torso/ArmR/ElbowR"};
  glm::quat start[std::size(parts)];
  float widest[std::size(parts)] = {};
  for (std::size_t i = 0; i < std::size(parts); ++i) start[i] = at(parts[i]).transform().rotation();
  for (int f = 0; f < 150; ++f) {
    teacher_.frame(kStep);
    for (std::size_t i = 0; i < std::size(parts); ++i) {
      const float d = std::abs(glm::dot(start[i], at(parts[i]).transform().rotation()));
      widest[i] = std::max(widest[i], glm::degrees(2.0f * std::acos(std::min(1.0f, d))));
    }
  }
  for (std::size_t i = 0; i < std::size(parts); ++i) EXPECT_GT(widest[i], 5.0f) << parts[i] << " stands still";
}

TEST_F(TeacherFigure, GlassesAreAThinFrameWithClearLensesOverHerEyes) {
  ASSERT_TRUE(teacher_.scenes().load_now("TeacherPoses"));
  const std::string glasses = "Idle/Body/Torso/Head/Glasses/";
  for (const char* side : {"L", "R"}) {
    SCOPED_TRACE(side);
    const glm::vec4 lens = at(glasses + "Lens" + side).get_component<eng::MeshVisual>()->color;
    EXPECT_LT(lens.w, 0.5f) << "the lens hides the eye";
    EXPECT_GT(std::min({lens.x, lens.y, lens.z}), 0.6f) << "a dark lens reads as a sunglass";
    // The eye sits behind its lens, in the lens's outline.
    const eng::Transform& frame = at("Idle/Body/Torso/Head/Glasses").transform();
    const glm::vec3 lens_to_eye =
        at(glasses + "Eye" + side).transform().position() - at(glasses + "Lens" + side).transform().position();
    EXPECT_LT(glm::dot(lens_to_eye, frame.forward()), 0.0f);
    EXPECT_LT(std::abs(glm::dot(lens_to_eye, frame.right())), 0.01f);
    for (const char* rim : {"RimTop", "RimBottom", "RimOuter", "RimInner"})
      EXPECT_EQ(at(glasses + rim + side).get_component<eng::MeshVisual>()->color.w, 1.0f) << rim;
  }
}

}  // namespace
}  // namespace cutscene_test
