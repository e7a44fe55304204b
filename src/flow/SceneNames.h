#pragma once
// Scene names as the game asks for them. Scenes are found ignoring letter case, so the play scene
// answers to both spellings below.
#include <string_view>

namespace game::scenes {

inline constexpr std::string_view kSplash = "Splash";
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kGamePlay = "GamePlay";  // from the menu
inline constexpr std::string_view kGameplay = "Gameplay";  // "Next" in play asks with this spelling

}  // namespace game::scenes
