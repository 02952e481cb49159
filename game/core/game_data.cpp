#include "game/core/game_data.h"

#include <nlohmann/json.hpp>

namespace Korvo {
namespace {

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& member) {
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) it->get_to(member);
}

}  // namespace

void to_json(nlohmann::json& j, const GameData& data) {
  j = nlohmann::json{{"Coins", data.Coins},
                     {"FirstTouchDateTime", data.FirstTouchDateTime},
                     {"CurrentLevelId", data.CurrentLevelId},
                     {"SkinId", data.SkinId},
                     {"UnlockSkins", data.UnlockSkins ? nlohmann::json(*data.UnlockSkins) : nlohmann::json()},
                     {"CloseTutorial", data.CloseTutorial},
                     {"MusicEnable", data.MusicEnable},
                     {"SoundEnable", data.SoundEnable},
                     {"VibrateEnable", data.VibrateEnable},
                     {"Rated", data.Rated}};
}

void from_json(const nlohmann::json& j, GameData& data) {
  if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the record is not an object", &j);
  data = GameData();
  ReadIfPresent(j, "Coins", data.Coins);
  ReadIfPresent(j, "FirstTouchDateTime", data.FirstTouchDateTime);
  ReadIfPresent(j, "CurrentLevelId", data.CurrentLevelId);
  ReadIfPresent(j, "SkinId", data.SkinId);
  if (const auto it = j.find("UnlockSkins"); it != j.end() && !it->is_null())
    data.UnlockSkins = it->get<std::vector<int>>();
  ReadIfPresent(j, "CloseTutorial", data.CloseTutorial);
  ReadIfPresent(j, "MusicEnable", data.MusicEnable);
  ReadIfPresent(j, "SoundEnable", data.SoundEnable);
  ReadIfPresent(j, "VibrateEnable", data.VibrateEnable);
  ReadIfPresent(j, "Rated", data.Rated);
}

}  // namespace Korvo
