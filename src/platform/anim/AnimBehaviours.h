/*
 * Declares the call that adds the animation behaviours to a registry.
 */
#pragma once
namespace eng {
class Registry;
void register_anim_behaviours(Registry& registry);
}  // namespace eng
