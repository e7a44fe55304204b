// The sandbox network's hand-over to the main thread: when answers arrive, on which thread, what a
// drain runs, and that an ad dropped before its answer hears nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/adnet/AdSandbox.h"
#include "platform/adnet/CallbackQueue.h"
#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "support/TestWorld.h"

namespace {

TEST(CallbackQueue, ADrainRunsWhatWasPostedBeforeItFromAnyThread) {
  eng::CallbackQueue q;
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t)
    producers.emplace_back([&q] {
      for (int i = 0; i < 250; ++i) q.post([] {});
    });
  for (auto& p : producers) p.join();
  int chained = 0;
  q.post([&] { q.post([&] { ++chained; }); });
  // Four producers post 250 items each, which with the chaining item makes 1001. The inner item is
  // posted while the drain runs and is left out, so work that keeps reposting itself cannot hold
  // one drain forever.
  EXPECT_EQ(q.drain(), 1001u);
  EXPECT_EQ(chained, 0) << "work posted by a drained item waits for the next drain";
  EXPECT_EQ(q.drain(), 1u);
  EXPECT_EQ(chained, 1);
}

TEST(AdSandbox, AnswersComeOnTheMainThreadAtTheFirstFrameAfterTheLatency) {
  eng::ProgramOptions o = testing_support::test_options();
  o.deterministic_loading = true;
  testing_support::TestWorld t(o);
  eng::Program& p = t.program;
  eng::AdSandbox& s = eng::AdSandbox::of(p);
  s.settings().latency = 0.25;
  const auto main_thread = std::this_thread::get_id();
  std::atomic<int> loaded{0};
  bool on_main = false;
  auto ad = s.make_interstitial("unit-a");
  ad->on_loaded = [&] {
    // The thread is recorded inside the callback, because that is where a wrong hand-over would
    // show.
    on_main = std::this_thread::get_id() == main_thread;
    ++loaded;
  };
  auto dropped = s.make_interstitial("unit-b");
  int dropped_heard = 0;
  dropped->on_loaded = [&] { ++dropped_heard; };
  dropped->on_failed = [&](const eng::AdError&) { ++dropped_heard; };
  ad->load({});
  dropped->load({});
  // The ad goes away after its load was requested but before a frame has run, so its answer is
  // still pending. Both callbacks count, so neither success nor failure may reach it.
  dropped.reset();
  int frames = 0;
  // The limit of 60 frames, one second, turns an answer that doesn't come into a failed check
  // instead of an endless loop.
  while (loaded == 0 && frames < 60) {
    p.frame(1.0 / 60.0);
    ++frames;
  }
  // 15 / 60 = 0.25 s, so the answer must arrive on the very frame that reaches the latency.
  EXPECT_EQ(frames, 15) << "0.25 s at 60 frames a second";
  EXPECT_TRUE(on_main);
  EXPECT_TRUE(ad->is_loaded());
  EXPECT_EQ(dropped_heard, 0);
  ad->show();
  ASSERT_TRUE(s.showing());
  ad->show();
  EXPECT_EQ(p.log().count_containing("this ad was shown already, nothing shown"), 1u) << "an ad shows once";
}

}  // namespace
