#pragma once
// No window: fixed steps of 1/60 s on a clock that moves only with them, paced to real time (tests
// turn the pacing off). Scenes load the same number of frames everywhere.
#include "app/FrontEnd.h"

namespace app {

class HeadlessFrontEnd final : public FrontEnd {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  explicit HeadlessFrontEnd(bool paced = true) : paced_(paced) {}

  [[nodiscard]] const char* name() const noexcept override { return "Headless"; }
  void configure(eng::ProgramOptions& options) override;
  [[nodiscard]] std::string attach(eng::Program& program) override;
  RunEnd run(eng::Program& program, std::optional<double> seconds, const volatile std::sig_atomic_t* stop) override;

 private:
  bool paced_;
};

}  // namespace app
