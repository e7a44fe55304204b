/*
 * Declares the call that adds the on-screen controls to a Registry.
 */
#pragma once
namespace eng {
class Registry;
void register_input_behaviours(Registry& registry);
}  // namespace eng
