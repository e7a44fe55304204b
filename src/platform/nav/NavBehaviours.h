/*
 * Declares the call that registers the navigation types with a Registry.
 */
#pragma once
namespace eng {
class Registry;
void register_nav_behaviours(Registry& registry);
}  // namespace eng
