// The menus' per-frame UI cost, on the real main menu scene with the fonts the window uses.
//
//   ui_bench   Google Benchmark: widget layout (the draw-order walk with every rectangle) and the
//              whole draw-list build (layout, shapes, text, icons) of the busiest panels, at
//              1280x720 and 2400x1080. Target: under 20 us a frame for the draw list.
//   Windowed frames per second of the main menu: bench/menu_window_fps.sh
#include <benchmark/benchmark.h>

#include <string>

#include "game/GameBehaviours.h"
#include "platform/core/Program.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/UiDrawList.h"
#include "platform/store/Store.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEvents.h"

namespace {

struct Menu {
  eng::Program program{[] {
    eng::ProgramOptions o;
    o.root_dir = PH_SOURCE_DIR;
    o.log_console = false;
    o.registrars = {game::register_game_behaviours};
    return o;
  }()};
  eng::Font font;
  eng::UiDrawList list{font};

  // The level selection (ten tiles, nine locks), or the calendar over the main panel.
  Menu(const char* panel, int width, int height) {
    std::string why;
    (void)font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", why);
    (void)font.load_icons("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", why);
    program.store().set_int("Accept", 1);
    (void)program.scenes().load_now("MainMenu");
    eng::Screen::set_size(program, width, height);
    program.frame(1.0 / 60.0);
    eng::World& w = program.world();
    const std::string shown = panel;
    w.find_path("Canvas/MainPanel")->set_active(shown == "calendar");
    w.find_path("Canvas/DailyRewards/Panel")->set_active(shown == "calendar");
    w.find_path("Canvas/LevelSelection")->set_active(shown == "levels");
    program.frame(1.0 / 60.0);
    list.build(w, glm::vec2(width, height), {});  // glyphs packed before timing
  }
};

void BM_Layout(benchmark::State& state, const char* panel, int width, int height) {
  Menu m(panel, width, height);
  eng::UiEvents& events = eng::UiEvents::of(m.program);
  std::size_t n = 0;
  for (auto _ : state) {
    const auto all = events.elements(m.program.world());
    n = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["widgets"] = static_cast<double>(n);
}

void BM_DrawList(benchmark::State& state, const char* panel, int width, int height) {
  Menu m(panel, width, height);
  for (auto _ : state) {
    m.list.build(m.program.world(), glm::vec2(width, height), {});
    benchmark::DoNotOptimize(m.list.vertices().data());
  }
  state.counters["quads"] = m.list.quads();
  state.counters["batches"] = static_cast<double>(m.list.batches().size());
}

BENCHMARK_CAPTURE(BM_Layout, levels_1280x720, "levels", 1280, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Layout, calendar_1280x720, "calendar", 1280, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawList, levels_1280x720, "levels", 1280, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawList, calendar_1280x720, "calendar", 1280, 720)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DrawList, calendar_2400x1080, "calendar", 2400, 1080)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
