/*
 * Declares the call that adds the UI behaviours to a registry.
 */
#pragma once
namespace eng {
class Registry;
void register_ui_behaviours(Registry& registry);
}  // namespace eng
