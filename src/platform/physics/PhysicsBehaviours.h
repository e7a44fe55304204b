/*
 * Declares the one call that registers the physics behaviour types.
 */
#pragma once
namespace eng {
class Registry;
void register_physics_behaviours(Registry& registry);
}  // namespace eng
