#pragma once
namespace eng {
class Registry;
// Every behaviour type the engine layer itself provides (colliders, cameras, audio, widgets...).
void register_engine_behaviours(Registry& registry);
}  // namespace eng
