/*
 * Turns the saved record into JSON and back. Reading first resets the record, then hands each
 * member that is present and not null to the ReadValue overload picked by the member's type. Wrong
 * input leaves as an nlohmann exception, and the members read before it stay changed.
 */
#include "game/core/game_data.h"

#include <nlohmann/json.hpp>

#include "engine/data/json_number.h"

namespace Korvo {
namespace {

void ReadValue(const nlohmann::json& value, const std::string& key, int& member) {
  if (const std::string problem = Engine::JsonNumber::ReadWhole(value, member); !problem.empty())
    throw nlohmann::json::type_error::create(302, key + ": " + problem, &value);
}

// The index is added to the key, so a bad third element is reported as "UnlockSkins/2".
void ReadValue(const nlohmann::json& value, const std::string& key, std::vector<int>& member) {
  if (!value.is_array()) throw nlohmann::json::type_error::create(302, key + ": expected a list", &value);
  // Filled aside, so a throw on one element leaves the member untouched.
  std::vector<int> read(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) ReadValue(value[i], key + "/" + std::to_string(i), read[i]);
  member = std::move(read);
}

// Strings and booleans: nlohmann's own conversion refuses every other kind.
template <class T>
void ReadValue(const nlohmann::json& value, const std::string&, T& member) {
  value.get_to(member);
}

template <class T>
void ReadIfPresent(const nlohmann::json& j, const char* key, T& member) {
  // A null counts as missing and keeps the member's present value.
  if (const auto it = j.find(key); it != j.end() && !it->is_null()) ReadValue(*it, key, member);
}

}  // namespace

void to_json(nlohmann::json& j, const GameData& data) {
  // An absent skin list is written as null, which from_json reads back as absent.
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
  // Members missing from the JSON thus take the constructor's values, not what the caller's record
  // held.
  data = GameData();
  ReadIfPresent(j, "Coins", data.Coins);
  ReadIfPresent(j, "FirstTouchDateTime", data.FirstTouchDateTime);
  ReadIfPresent(j, "CurrentLevelId", data.CurrentLevelId);
  ReadIfPresent(j, "SkinId", data.SkinId);
  // An empty array gives an empty list, which is distinct from no list at all.
  if (const auto it = j.find("UnlockSkins"); it != j.end() && !it->is_null())
    ReadValue(*it, "UnlockSkins", data.UnlockSkins.emplace());
  ReadIfPresent(j, "CloseTutorial", data.CloseTutorial);
  ReadIfPresent(j, "MusicEnable", data.MusicEnable);
  ReadIfPresent(j, "SoundEnable", data.SoundEnable);
  ReadIfPresent(j, "VibrateEnable", data.VibrateEnable);
  ReadIfPresent(j, "Rated", data.Rated);
}

}  // namespace Korvo
