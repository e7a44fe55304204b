// Sliders: clamping and whole numbers, change bindings from code and from a drag.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using eng::Slider;

// Drives one slider from code and by touch, and compares both its value and the calls it fired.
// The slider's change binding passes the new value to a recorder, and this function filters the
// recordings down to those calls, in order. A wrong or surplus notification therefore shows up as
// a differing list, even where the final value is right.
std::vector<std::string> pings() {
  std::vector<std::string> out;
  for (const auto& l : testing_support::recordings())
    if (l.find(":Ping") != std::string::npos) out.push_back(l);
  return out;
}

// The track spans x 100..300 on screen, so a touch at x stands for (x - 100) / 200 of the range.
// The binding is made in the constructor body, when both the slider and the recorder exist.
struct Settings : ui_test::UiWorld {
  eng::SceneObject& canvas_ = canvas("Canvas");
  eng::SceneObject& music = widget(canvas_, "Music", {100, 100, 200, 20});
  Slider& slider = add<Slider>(music);
  testing_support::RecordingBehaviour& sound = recorder("Sound");

  Settings() {
    eng::MethodBinding b;
    EXPECT_EQ(b.bind_value(sound, "PingFloat"), "");
    slider.whenChanged = {b};
  }
};

struct ClampCase {
  float min, max;
  bool whole;
  float set, expected;
};

// Whole steps round to the nearest number, so in 2..10 a 4.4 gives 4 and a 4.6 gives 5, while 11
// is held at 10. The last case has its ends reversed, 5..1, and setting 0 must give 1.
TEST(Slider, ClampsAndRoundsWhatCodeSets) {
  const ClampCase cases[] = {
      {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},  {0, 1, false, 7, 1},    {2, 10, true, 4.4f, 4},
      {2, 10, true, 4.6f, 5},      {2, 10, true, 11, 10}, {0.5f, 3.5f, true, 0.6f, 1}, {5, 1, false, 0, 1},
  };
  for (const ClampCase& c : cases) {
    // A fresh world for each case, so no value or range is left over from the case before.
    Settings s;
    s.slider.rangeLow = c.min;
    s.slider.rangeHigh = c.max;
    s.slider.wholeSteps = c.whole;
    s.slider.set_value(c.set);
    EXPECT_FLOAT_EQ(s.slider.value(), c.expected) << "range " << c.min << ".." << c.max << " set " << c.set;
  }
}

TEST(Slider, CodeSetValuesFireWithTheNewValueOnlyWhenItChanges) {
  Settings s;
  s.slider.set_value(0.5f);
  s.slider.set_value(0.5f);  // unchanged: nothing
  s.slider.set_value(3.0f);  // clamped to 1
  // Moves the value but must leave no entry: the expected list ends with the clamped 1.
  s.slider.set_value_without_notify(0.2f);
  EXPECT_FLOAT_EQ(s.slider.value(), 0.2f);
  // A NaN must neither replace the value nor fire the binding.
  s.slider.set_value(std::nanf(""));
  EXPECT_FLOAT_EQ(s.slider.value(), 0.2f) << "not a number is ignored";
  EXPECT_EQ(pings(), (std::vector<std::string>{"Sound:Ping(0.5)", "Sound:Ping(1)"}));
  EXPECT_FLOAT_EQ(s.slider.normalized_value(), 0.2f);
}

TEST(Slider, ADragMovesTheValueAlongTheTrack) {
  Settings s;
  eng::Input& input = eng::Input::of(s.program);
  // (150 - 100) / 200 = 0.25.
  input.begin_touch(1, {150, 110});  // a quarter along
  s.frame();
  EXPECT_FLOAT_EQ(s.slider.value(), 0.25f);
  input.move_touch(1, {250, 300});  // off the track vertically still drags
  s.frame();
  EXPECT_FLOAT_EQ(s.slider.value(), 0.75f);
  // Far past the right end: the value stops at the top of the range instead of overshooting.
  input.move_touch(1, {900, 110});
  s.frame();
  EXPECT_FLOAT_EQ(s.slider.value(), 1.0f);
  // The release changes no value, so it adds no fourth call.
  input.end_touch(1);
  s.frame();
  EXPECT_EQ(pings(), (std::vector<std::string>{"Sound:Ping(0.25)", "Sound:Ping(0.75)", "Sound:Ping(1)"}));

  s.slider.interactable = false;
  // This touch is at the track's left end and would set 0 if the slider still reacted.
  input.begin_touch(2, {100, 110});
  s.frame();
  EXPECT_FLOAT_EQ(s.slider.value(), 1.0f) << "a non-interactable slider does not move";
}

}  // namespace
