#include "app/web/WebScenarioDriver.h"

#include "platform/core/Log.h"
#include "platform/core/Program.h"
#include "platform/desktop/DesktopFrontEnd.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebPage.h"

namespace app {

WebScenarioDriver::WebScenarioDriver(eng::Program& program, std::unique_ptr<eng::DesktopFrontEnd> front,
                                     std::string why)
    : program_(program), status_(program), inner_(std::move(front), std::move(why)) {
  eng::WebPage::first_frame();  // the canvas is the run's from here: the loading text goes
  // After the front-end: its input pass has read the page's resize when this one runs.
  program_.world().add_system(this);
  program_.world().add_system(&status_);
}

WebScenarioDriver::~WebScenarioDriver() {
  program_.world().remove_system(&status_);
  program_.world().remove_system(this);
  if (inner_.front() == nullptr) return;
  const std::string still = "/tmp/last-frame.png";
  if (inner_.front()->save_screenshot(still).empty()) eng::WebPage::show_still(still);
}

std::string WebScenarioDriver::resize(ScenarioContext& ctx, int width, int height) {
  if (inner_.front() == nullptr) return inner_.resize(ctx, width, height);
  // One drawn pixel per screen pixel: the page's ratio would make the canvas that many times the size.
  eng::WebPage::hold_pixel_ratio(1.0);
  held_ = glm::ivec2(width, height);
  page_told_ = *held_;
  return inner_.resize(ctx, width, height);
}

void WebScenarioDriver::on_input(eng::World&) {
  eng::DesktopFrontEnd* front = inner_.front();
  if (!held_ || front == nullptr) return;
  const glm::ivec2 now = front->window().drawable_size();
  if (now == *held_) return;
  // The page was resized or turned: its canvas took the page's size, and so did the screen.
  if (now != page_told_) {
    page_told_ = now;
    program_.log().info("Web: the page is " + std::to_string(now.x) + "x" + std::to_string(now.y) +
                        "; the scenario's screen " + std::to_string(held_->x) + "x" + std::to_string(held_->y) + " holds");
  }
  front->resize_window(held_->x, held_->y);
  eng::Screen::set_size(program_, held_->x, held_->y);
}

}  // namespace app
