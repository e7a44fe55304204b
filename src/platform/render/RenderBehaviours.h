/*
 * Declares the registration call with only a forward-declared registry.
 */
#pragma once
namespace eng {
class Registry;
void register_render_behaviours(Registry& registry);
}  // namespace eng
