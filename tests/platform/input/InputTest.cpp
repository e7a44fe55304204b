// Touch phases and deltas from fed events, whatever the timing of the front-end.
#include <gtest/gtest.h>

#include "platform/core/MissingReference.h"
#include "platform/input/Input.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using eng::Input;
using eng::TouchPhase;

struct Feed : ui_test::UiWorld {
  Input& input = Input::of(program);
  // The EXPECT does not stop the test; with no touch at all, touch(0) then throws
  // MissingReference. Call it again after each frame instead of keeping the reference.
  const eng::Touch& only() {
    EXPECT_EQ(input.touch_count(), 1);
    return input.touch(0);
  }
};

TEST(Input, ATouchGoesThroughItsPhasesWithPerFrameDeltas) {
  Feed f;
  f.input.begin_touch(4, {10, 10});
  f.input.move_touch(4, {12, 10});  // moves before the first frame only move the start
  f.frame();
  EXPECT_EQ(f.only().phase, TouchPhase::Began);
  EXPECT_EQ(f.only().position, glm::vec2(12, 10));
  EXPECT_EQ(f.only().delta, glm::vec2(0, 0));

  f.input.move_touch(4, {15, 14});
  f.input.move_touch(4, {20, 30});  // one gap, one delta
  f.frame();
  EXPECT_EQ(f.only().phase, TouchPhase::Moved);
  // Measured from the last frame's position (12, 10), not from the event before: (20 - 12, 30 -
  // 10).
  EXPECT_EQ(f.only().delta, glm::vec2(8, 20));

  f.frame();
  EXPECT_EQ(f.only().phase, TouchPhase::Stationary);
  EXPECT_EQ(f.only().delta, glm::vec2(0, 0));

  f.input.move_touch(4, {21, 30});
  f.input.move_touch(4, {20, 30});  // back where it was: did not move
  f.frame();
  EXPECT_EQ(f.only().phase, TouchPhase::Stationary);

  // An end may bring a last position, which still counts as movement: 25 - 20 = 5. The ended touch
  // stays listed for this one frame.
  f.input.end_touch(4, {25, 30});
  f.frame();
  EXPECT_EQ(f.only().phase, TouchPhase::Ended);
  EXPECT_EQ(f.only().delta, glm::vec2(5, 0));
  f.frame();
  EXPECT_EQ(f.input.touch_count(), 0);
}

TEST(Input, ATapWithinOneGapLastsTwoFramesAndAnIdCanBeReused) {
  Feed f;
  f.input.begin_touch(1, {5, 5});
  f.input.end_touch(1);
  // Queued before any frame has shown the first tap, so the two must be kept apart although they
  // share an id.
  f.input.begin_touch(1, {50, 50});  // a second tap with the same finger id
  f.input.end_touch(1);
  // Four events from one gap take four frames, one phase per frame, so code that looks once a
  // frame misses neither tap.
  const TouchPhase expected[] = {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended};
  const glm::vec2 where[] = {{5, 5}, {5, 5}, {50, 50}, {50, 50}};
  for (int i = 0; i < 4; ++i) {
    f.frame();
    EXPECT_EQ(f.only().phase, expected[i]) << "frame " << i;
    EXPECT_EQ(f.only().position, where[i]) << "frame " << i;
  }
  f.frame();
  EXPECT_EQ(f.input.touch_count(), 0);
  EXPECT_EQ(f.input.pending_count(), 0u);
}

TEST(Input, SeveralFingersKeepTheirOrderAndCancelEndsOne) {
  Feed f;
  f.input.begin_touch(9, {1, 1});
  f.input.begin_touch(2, {2, 2});
  f.frame();
  ASSERT_EQ(f.input.touch_count(), 2);
  // The order is that of going down, not of the ids: 9 began before 2.
  EXPECT_EQ(f.input.touch(0).id, 9);
  EXPECT_EQ(f.input.touch(1).id, 2);
  f.input.cancel_touch(9);
  f.input.move_touch(2, {3, 2});
  f.frame();
  // A cancelled touch can still be found for one frame, like an ended one; after the next frame
  // find() gives null.
  EXPECT_EQ(f.input.find(9)->phase, TouchPhase::Cancelled);
  EXPECT_EQ(f.input.find(2)->phase, TouchPhase::Moved);
  f.frame();
  EXPECT_EQ(f.input.touch_count(), 1);
  EXPECT_EQ(f.input.find(9), nullptr);
}

TEST(Input, NonsenseFeedsAreIgnoredWithALineAndBadIndexesAreMissingReferences) {
  Feed f;
  f.input.move_touch(3, {1, 1});
  f.input.end_touch(3);
  f.frame();
  EXPECT_EQ(f.input.touch_count(), 0);
  // Finger 3 never went down, so the move and the end are each dropped with a log line of their
  // own, hence two.
  EXPECT_EQ(f.program.log().count_containing("Input: touch 3"), 2u);
  // With no touches, even index 0 is out of range.
  EXPECT_THROW((void)f.input.touch(0), eng::MissingReference);
  EXPECT_THROW((void)f.input.touch(-1), eng::MissingReference);
}

}  // namespace
