#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/events/collection.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "game/core/game_data.h"
#include "game/core/singleton_component.h"

namespace Managers {

// Owns the saved record: restores it (or makes a new player's) at start, publishes it through
// the shared variables, and writes it back whole on every save event.
class SaveLoad : public Korvo::SingletonComponent<SaveLoad> {
 public:
  static constexpr const char* GameDataKey = "gameData";
  // Where a stored record that cannot be read is kept ("gameData.unreadable", then "-2", ...).
  static constexpr const char* UnreadableKey = "gameData.unreadable";

  Engine::GameEvent* event_LoadData = nullptr;
  Engine::BoolReference var_IsFirstSession;
  Engine::IntReference game_Coins;
  Engine::IntReference game_CurrentLevelId;
  Engine::IntReference game_CurrentSkinId;
  Engine::IntCollection* game_UnlockSkinIds = nullptr;
  Engine::BoolReference game_CloseTutorial;
  Engine::BoolReference game_Rated;
  Engine::BoolReference setting_MusicEnable;
  Engine::BoolReference setting_SoundEnable;
  Engine::BoolReference setting_VibrateEnable;

  // Restores or creates the record, copies it into the shared variables and raises
  // event_LoadData.
  void Load();
  // Copies the shared variables back into the record and hands it whole to the store, which
  // writes it off the frame; logs "Save game data" once the store took it, an error otherwise.
  void Save();

  const Korvo::GameData& gameData() const { return _gameData; }

 protected:
  void Start() override { Load(); }

 private:
  // The stored record, or nothing when there is none or it cannot be read (then kept aside).
  std::optional<Korvo::GameData> ReadStored();
  // Copies an unreadable record under a free UnreadableKey; false when the copy failed.
  bool KeepAside(const nlohmann::json& record);
  // Stores the record unless an unreadable one still waits to be copied aside; false (logged)
  // when it was not stored.
  bool Store();
  void Publish();

  Korvo::GameData _gameData;
  // An unreadable record not yet copied aside; "gameData" is not written over while it waits.
  std::optional<nlohmann::json> _unkeptRecord;
};

}  // namespace Managers
