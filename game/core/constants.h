#pragma once

#include <array>

namespace Korvo {

// The game-wide numbers: starting coins, prices, level counts, ad timings and skin-offer rules.
struct Constants {
  static constexpr int DefaultCoins = 1000;
  static constexpr int DefaultSkinCost = 1000;
  static constexpr int TotalLevels = 70;
  static constexpr int LevelStartRandomLevels = 70;
  static constexpr int DefaultAdsSpinCoins = 50;
  static constexpr int AppOpenBlockTime = 5;
  // The two lists are fixed when the program is built, so no initialiser can find them empty.
  // Level numbers, already advanced by a win, at which the skin offer may open.
  static constexpr std::array<int, 4> ShowSkinAlertLevels{6, 16, 26, 36};
  // Skins among which the skin offer chooses.
  static constexpr std::array<int, 7> ShowSkinAlertSkinIds{2, 5, 12, 13, 14, 18, 19};
};

}  // namespace Korvo
