#pragma once
// A level's review picture: both floors side by side in plan, with the rooms in their floor
// colours, the doors with their tags, the stairs, the furniture, and the level's items, drop spots,
// hide zones, finish zones, teacher paths, start point, cut scene zones and cut scene cameras.
// Drawn in software (no window), written as PNG.
#include <filesystem>
#include <string>

#include "PlanModel.h"

namespace housegen {

[[nodiscard]] bool draw_level_plan(const PlanModel& plan, const PlanLevel& level, const std::filesystem::path& file,
                                   std::string& error);

}  // namespace housegen
