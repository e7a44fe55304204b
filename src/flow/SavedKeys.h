#pragma once
// Every saved key the game reads or writes, exactly as stored (misspellings are part of the names:
// changing one forgets the player's progress).
#include <string_view>

namespace game::keys {

// Progress
inline constexpr std::string_view kLevels = "Levels";              // int: level index to play, from 0
inline constexpr std::string_view kUnlock = "Unlock";              // int: index unlocked by the last completion
inline constexpr std::string_view kUnlockStatus = "UnlockStatus";  // int: highest index ever unlocked
inline constexpr std::string_view kCoins = "Coins";                // int: coin total
inline constexpr std::string_view kFreeMode = "FreeMode";          // int: set only
inline constexpr std::string_view kExtraTime = "ExtraTime";        // int: seconds bought for the next level's time limit

// Level state, reset when a level starts
inline constexpr std::string_view kMainDoorUnlock = "maindoorunlock";
inline constexpr std::string_view kHammer = "Hammer";
inline constexpr std::string_view kBathroomDoorUnlock = "bathroomdoorunlock";
inline constexpr std::string_view kLighter = "lighter";

// Finish zone
inline constexpr std::string_view kSelectedCar = "SelectedCar";
inline constexpr std::string_view kChk = "chk";
inline constexpr std::string_view kSecore = "Secore";
inline constexpr std::string_view kUnlock1 = "Unlock1";
inline constexpr std::string_view kUnlock2 = "Unlock2";

// Settings
inline constexpr std::string_view kAccept = "Accept";  // int: 1 once the privacy terms are accepted
inline constexpr std::string_view kFirstPlay = "FirstPlay";
inline constexpr std::string_view kBackGroundPrefeb = "BackGroundPrefeb";  // float: music volume
inline constexpr std::string_view kUiEffectprefeb = "UiEffectprefeb";      // float: effects volume
inline constexpr std::string_view kRateUsPanel = "RateUsPanel";    // int: cleared at every launch
inline constexpr std::string_view kShowRatePanel = "ShowRatePanel";
inline constexpr std::string_view kGameSound = "GameSound";

// Daily rewards
inline constexpr std::string_view kRewardClaimDatetime = "Reward_Claim_Datetime";
inline constexpr std::string_view kNextRewardDatetime = "NextReward_Datetime";
inline constexpr std::string_view kNextRewardIndex = "Next_Reward_Index";

// Level play
inline constexpr std::string_view kFirstPlayGuideDone = "FirstPlayGuideDone";  // int: 1 once level 1's guide was followed

}  // namespace game::keys
