#pragma once

namespace Korvo {

// The names of the nine screens, carried by the screen events.
struct PanelName {
  static constexpr const char* Home = "Home";
  static constexpr const char* InGame = "InGame";
  static constexpr const char* Setting = "Setting";
  static constexpr const char* Win = "Win";
  static constexpr const char* Lose = "Lose";
  static constexpr const char* Tutorial = "Tutorial";
  static constexpr const char* Shop = "Shop";
  static constexpr const char* SkinAlert = "SkinAlert";
  static constexpr const char* RateUs = "RateUs";
};

}  // namespace Korvo
