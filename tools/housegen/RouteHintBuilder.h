#pragma once
// Each level's route hint (an eng NavRouteHint on Levels/LevelN, docs/autoplay.md) from the things
// its sheet marks for the guide arrow ("dir"), in sheet order or by the marks' numbers: pick-up
// things are picked up (the key, the items, the door bell, the gas button), drop spots and the
// level 1 mark before the main door are acted on (facing the main door), zones are walked into. The steps press the scene's
// pick-up and action buttons, read from the interaction controller's fields; a scene without a
// controller gets no hints. The walkable graph ("Nav") takes the action button too, for opening
// doors, where the scene's files name none.
#include <map>

#include "Json.h"

namespace housegen {

// Adds a NavRouteHint to each "Levels/LevelN" among `objects`, from the level sheets, and the
// graph's action button.
void add_route_hints(Json& objects, const std::map<int, Json>& sheets);

}  // namespace housegen
