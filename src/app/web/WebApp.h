#pragma once
// The game in a browser page, on the game's own thread (src/app/web/main.cpp starts it once the
// saved store's folder is filled). The page's address picks the run as the command line does on
// desktop: nothing plays the game, ?autoplay=N|all runs the automatic player (then the game goes
// on where it stopped), ?scenario=NAME runs a packed scenario. Result lines go to the console and
// to the page (its title and #results).
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/web/WebStorage.h"

namespace app {

class WebApp {
 public:
  explicit WebApp(eng::WebStorageState storage) : storage_(storage) {}
  [[nodiscard]] int run();

  // The command line for a page query ("autoplay=1&scenario=x"); a key the page does not take, or a
  // scenario name that is not a plain name, is an error (empty when fine).
  [[nodiscard]] static std::vector<std::string> arguments_for(const std::string& query, std::string& error);

  static constexpr const char* kRoot = "/game";
  static constexpr const char* kDataDir = "/data";

 private:
  int run_game(const AppOptions& options);
  int run_autoplay(const AppOptions& options);
  int run_scenario(const AppOptions& options);
  void fail(const std::string& line);

  eng::WebStorageState storage_;
};

}  // namespace app
