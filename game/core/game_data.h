#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/constants.h"

namespace Korvo {

// The one saved record, stored whole under "gameData". A record made by the constructor has
// no skin list; the record made for a new player carries [1].
struct GameData {
  int Coins = Constants::DefaultCoins;
  // Carried with the record as it was stored; nothing sets or reads it.
  std::string FirstTouchDateTime = "0001-01-01T00:00:00";
  int CurrentLevelId = 1;
  int SkinId = 1;
  std::optional<std::vector<int>> UnlockSkins;
  bool CloseTutorial = false;
  bool MusicEnable = true;
  bool SoundEnable = true;
  bool VibrateEnable = true;
  bool Rated = false;
};

// Members are written under their own names. Reading takes the constructor's value for a
// missing member and throws nlohmann::json::exception, naming the member, for one of the wrong
// kind or out of its range (a number that is not a whole one within int).
void to_json(nlohmann::json& j, const GameData& data);
void from_json(const nlohmann::json& j, GameData& data);

}  // namespace Korvo
