#pragma once
// JSON helpers of the generator: ordered objects (the output must not depend on hash order), numbers
// rounded so the written scene is short and stable, colours written as "#rrggbb" in the source.
#include <array>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace housegen {

using Json = nlohmann::ordered_json;

// Rounded to 1e-4: the scene's positions are in metres, so this is a tenth of a millimetre.
[[nodiscard]] double round4(double v);
[[nodiscard]] Json vec(const glm::vec3& v);
[[nodiscard]] Json vec(const glm::vec4& v);

// Readers that name the field on a bad value (`where` is "file: object").
[[nodiscard]] glm::vec3 read_vec3(const Json& j, const std::string& where);
[[nodiscard]] glm::vec2 read_vec2(const Json& j, const std::string& where);
[[nodiscard]] std::array<float, 4> read_rect(const Json& j, const std::string& where);  // x0, z0, x1, z1
[[nodiscard]] float read_number(const Json& j, const std::string& where);
// "#rrggbb" or "#rrggbbaa", or a list of 3 or 4 numbers 0..1.
[[nodiscard]] glm::vec4 read_color(const Json& j, const std::string& where);

[[nodiscard]] float number_or(const Json& obj, std::string_view key, float fallback, const std::string& where);
[[nodiscard]] std::string string_or(const Json& obj, std::string_view key, const std::string& fallback,
                                    const std::string& where);

}  // namespace housegen
