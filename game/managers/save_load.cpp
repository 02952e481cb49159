/*
 * Moves the player's progress between the save store and the shared variables. Load fills
 * _gameData through ReadStored or with a new record, Publish copies it out, and only then is
 * event_LoadData raised; Save runs the other way and ends in Store. A record that fails to parse
 * is copied under another key first, and while that copy cannot be made, _unkeptRecord makes Store
 * refuse to write over the original.
 */
#include "game/managers/save_load.h"

#include <vector>

#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/platform/application.h"
#include "engine/platform/save_store.h"

namespace Managers {
namespace {

const Engine::Declaration<SaveLoad> declaration =
    Engine::Declaration<SaveLoad>("SaveLoad")
        .Field("dontDestroyOnLoad", &SaveLoad::dontDestroyOnLoad)
        .Field("event_LoadData", &SaveLoad::event_LoadData)
        .Field("var_IsFirstSession", &SaveLoad::var_IsFirstSession)
        .Field("game_Coins", &SaveLoad::game_Coins)
        .Field("game_CurrentLevelId", &SaveLoad::game_CurrentLevelId)
        .Field("game_CurrentSkinId", &SaveLoad::game_CurrentSkinId)
        .Field("game_UnlockSkinIds", &SaveLoad::game_UnlockSkinIds)
        .Field("game_CloseTutorial", &SaveLoad::game_CloseTutorial)
        .Field("game_Rated", &SaveLoad::game_Rated)
        .Field("setting_MusicEnable", &SaveLoad::setting_MusicEnable)
        .Field("setting_SoundEnable", &SaveLoad::setting_SoundEnable)
        .Field("setting_VibrateEnable", &SaveLoad::setting_VibrateEnable)
        .Method("Load", &SaveLoad::Load)
        .Method("Save", &SaveLoad::Save);

}  // namespace

void SaveLoad::Load() {
  std::optional<Korvo::GameData> stored = ReadStored();
  // Also true when a record exists but cannot be read, because ReadStored returns nothing in both
  // cases; such a player starts over as a new one.
  const bool firstSession = !stored;
  if (stored) {
    Engine::Debug::Log("Load gameData");
    _gameData = std::move(*stored);
  } else {
    Engine::Debug::Log("Init gameData");
    _gameData = Korvo::GameData();
    // A new player starts with skin 1 unlocked, and the record is stored at once rather than at
    // the first save event.
    _gameData.UnlockSkins = std::vector<int>{1};
    Store();
  }
  // A stored 0 is published as level 1. The correction stays in memory until the next Save, and
  // the session still counts as a returning one.
  if (_gameData.CurrentLevelId < 1) {
    Engine::Debug::LogWarning("SaveLoad: stored CurrentLevelId " + std::to_string(_gameData.CurrentLevelId) +
                              " is below 1; level 1 is played");
    _gameData.CurrentLevelId = 1;
  }
  var_IsFirstSession.SetValue(firstSession);
  Publish();
  // Raised last, so that listeners find the first-session flag and the published values already
  // set.
  if (event_LoadData) event_LoadData->Raise();
}

void SaveLoad::Save() {
  // Mirrors Publish field by field. A new record field needs a line in both, or changes made
  // during play never reach the store.
  _gameData.Coins = game_Coins.value();
  _gameData.CurrentLevelId = game_CurrentLevelId.value();
  _gameData.SkinId = game_CurrentSkinId.value();
  _gameData.UnlockSkins = game_UnlockSkinIds ? std::vector<int>(game_UnlockSkinIds->begin(), game_UnlockSkinIds->end())
                                             : std::vector<int>();
  _gameData.CloseTutorial = game_CloseTutorial.value();
  _gameData.Rated = game_Rated.value();
  _gameData.MusicEnable = setting_MusicEnable.value();
  _gameData.SoundEnable = setting_SoundEnable.value();
  _gameData.VibrateEnable = setting_VibrateEnable.value();
  if (Store()) Engine::Debug::Log("Save game data");
}

std::optional<Korvo::GameData> SaveLoad::ReadStored() {
  const std::optional<nlohmann::json> record = Engine::Application::saveStore().Get(GameDataKey);
  if (!record) return std::nullopt;
  // The conversion throws when a value has the wrong type or a required key is absent; both derive
  // from the exception caught below.
  try {
    return record->get<Korvo::GameData>();
  } catch (const nlohmann::json::exception& e) {
    Engine::Debug::LogError(std::string("SaveLoad: the stored gameData cannot be read (") + e.what() +
                            "); it is kept aside and a new record is made");
    // Held in memory when the copy fails, so that Store can try again before it touches
    // GameDataKey.
    if (!KeepAside(*record)) _unkeptRecord = *record;
    return std::nullopt;
  }
}

bool SaveLoad::KeepAside(const nlohmann::json& record) {
  Engine::SaveStore& store = Engine::Application::saveStore();
  std::string key = UnreadableKey;
  // Looks for a free key so that earlier copies are not overwritten: with the plain key and "-2"
  // taken, the loop ends on "-3".
  for (int n = 2; store.HasKey(key); ++n) key = std::string(UnreadableKey) + "-" + std::to_string(n);
  if (!store.Set(key, record)) return false;
  Engine::Debug::LogWarning("SaveLoad: the unreadable gameData is kept under \"" + key + "\"");
  return true;
}

bool SaveLoad::Store() {
  // The pending copy comes first because the write below replaces the only stored original. It is
  // cleared only after success, so each later Store retries until then.
  if (_unkeptRecord) {
    if (!KeepAside(*_unkeptRecord)) {
      Engine::Debug::LogError("SaveLoad: gameData is not stored while the unreadable record cannot be kept aside");
      return false;
    }
    _unkeptRecord.reset();
  }
  if (Engine::Application::saveStore().Set(GameDataKey, _gameData)) return true;
  Engine::Debug::LogError("SaveLoad: gameData is not stored; the save store refused it");
  return false;
}

void SaveLoad::Publish() {
  game_Coins.SetValue(_gameData.Coins);
  game_CurrentLevelId.SetValue(_gameData.CurrentLevelId);
  game_CurrentSkinId.SetValue(_gameData.SkinId);
  if (game_UnlockSkinIds) {
    // Cleared first, so that a repeated Load does not add the same ids twice; a record without a
    // skin list leaves the collection empty.
    game_UnlockSkinIds->Clear();
    if (_gameData.UnlockSkins)
      for (const int id : *_gameData.UnlockSkins) game_UnlockSkinIds->Add(id);
  }
  game_CloseTutorial.SetValue(_gameData.CloseTutorial);
  game_Rated.SetValue(_gameData.Rated);
  setting_MusicEnable.SetValue(_gameData.MusicEnable);
  setting_SoundEnable.SetValue(_gameData.SoundEnable);
  setting_VibrateEnable.SetValue(_gameData.VibrateEnable);
}

}  // namespace Managers
