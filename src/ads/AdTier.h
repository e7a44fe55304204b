#pragma once
// The three tiers of a first-network unit. A load starts at high; a failure moves to the next tier,
// and low falls back to high.
namespace game {

enum class AdTier { High = 0, Medium = 1, Low = 2 };

[[nodiscard]] constexpr AdTier next_tier(AdTier t) noexcept {
  return t == AdTier::High ? AdTier::Medium : t == AdTier::Medium ? AdTier::Low : AdTier::High;
}
[[nodiscard]] constexpr int tier_index(AdTier t) noexcept { return static_cast<int>(t); }
inline constexpr AdTier kShowOrder[] = {AdTier::High, AdTier::Medium, AdTier::Low};

}  // namespace game
