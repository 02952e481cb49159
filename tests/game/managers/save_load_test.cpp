/*
 * Checks how the save service carries the player's record between the save store and the shared
 * variables. Launch wires a service to variables the fixture owns and steps one frame, in which
 * the record is loaded or created and event_LoadData is raised; the fixture answers that event by
 * copying the variables into a snapshot. Relaunch does the same after destroying the old service
 * and reopening the store, which shows what survives a restart. The parameterised cases put a
 * record in the store before launching, to cover unreadable records and levels below 1.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/events/event_listener.h"
#include "engine/platform/application.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/save_store.h"
#include "game/managers/save_load.h"
#include "support/engine_fixture.h"

namespace {

using Engine::BoolReference;
using Engine::BoolVariable;
using Engine::IntReference;
using Engine::IntVariable;
using Managers::SaveLoad;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// What every shared variable held when event_LoadData was heard.
struct Published {
  int coins = 0;
  int levelId = 0;
  int skinId = 0;
  // A copy of the collection, so that later changes to the shared one do not alter the snapshot.
  std::vector<int> unlockSkins;
  bool closeTutorial = false;
  bool rated = false;
  bool music = false;
  bool sound = false;
  bool vibrate = false;
  bool firstSession = false;
};

class SaveLoadTest : public Testing::EngineTest, public Engine::EventListener<> {
 protected:
  // Registered before any launch, because the event is raised within the first frame that Launch
  // steps.
  void SetUp() override { loadData.RegisterListener(*this); }

  // A service wired to this test's shared assets, as the loading scene wires it; its start
  // step runs in the next frame, which this steps.
  Engine::Ref<SaveLoad> Launch() {
    Engine::GameObject* object = Engine::GameObject::Create("SaveLoad");
    // Inactive while it is wired, so that the service does not wake up before its references are
    // set.
    object->SetActive(false);
    SaveLoad* service = object->AddComponent<SaveLoad>();
    service->event_LoadData = &loadData;
    service->var_IsFirstSession = BoolReference(&firstSession);
    service->game_Coins = IntReference(&coins);
    service->game_CurrentLevelId = IntReference(&levelId);
    service->game_CurrentSkinId = IntReference(&skinId);
    service->game_UnlockSkinIds = &unlockSkins;
    service->game_CloseTutorial = BoolReference(&closeTutorial);
    service->game_Rated = BoolReference(&rated);
    service->setting_MusicEnable = BoolReference(&music);
    service->setting_SoundEnable = BoolReference(&sound);
    service->setting_VibrateEnable = BoolReference(&vibrate);
    object->SetActive(true);
    // Taken before the step, because a duplicate service destroys itself during it. The reference
    // then tests false, where the raw pointer would be left dangling.
    const Engine::Ref<SaveLoad> held = service;
    Step();
    return held;
  }
  // The next start of the program: the service goes and the store is read from its file anew.
  Engine::Ref<SaveLoad> Relaunch(const Engine::Ref<SaveLoad>& previous) {
    // Destroyed at once rather than at the end of a frame: if the old service were still
    // registered, the new one would take itself for a duplicate.
    Engine::DestroyImmediate(&previous->gameObject());
    runtime().GetSystem<Engine::PlatformSystem>().SetDataFolder(dataFolder());
    // Snapshots and log lines of the earlier launch are dropped, so later checks see the new
    // launch only.
    published.clear();
    log().Clear();
    return Launch();
  }
  Engine::SaveStore& store() { return Engine::Application::saveStore(); }
  // Call this before Launch, which reads the record in its first frame.
  void StoreRecord(const nlohmann::json& record) { ASSERT_TRUE(store().Set(SaveLoad::GameDataKey, record)); }

  void OnEventRaised() override {
    // Taken inside the raise, so it proves that the variables were already set when listeners
    // heard the event. The values follow the field order of Published; two swapped integers or
    // flags would still compile.
    published.push_back(Published{coins.value(), levelId.value(), skinId.value(),
                                  std::vector<int>(unlockSkins.begin(), unlockSkins.end()), closeTutorial.value(),
                                  rated.value(), music.value(), sound.value(), vibrate.value(), firstSession.value()});
  }

  Engine::GameEvent loadData{"event_LoadData"};
  BoolVariable firstSession{"var_IsFirstSession"};
  // The numbers start at -1 and the tutorial and rating flags at true, none of which a first
  // launch publishes, so a variable the load forgets to set shows up in the checks.
  IntVariable coins{"game_Coins", -1};
  IntVariable levelId{"game_CurrentLevelId", -1};
  IntVariable skinId{"game_CurrentSkinId", -1};
  Engine::IntCollection unlockSkins{"game_UnlockSkinIds"};
  BoolVariable closeTutorial{"game_CloseTutorial", true};
  BoolVariable rated{"game_Rated", true};
  BoolVariable music{"setting_MusicEnable"};
  BoolVariable sound{"setting_SoundEnable"};
  BoolVariable vibrate{"setting_VibrateEnable"};
  // One entry for each raise, so its size also tells how often the event came.
  std::vector<Published> published;
};

TEST_F(SaveLoadTest, FirstLaunchStoresTheDefaultsAndTheNextLaunchReadsThem) {
  unlockSkins.Add(7);  // left in the asset from before; the load replaces it
  const Engine::Ref<SaveLoad> service = Launch();
  EXPECT_TRUE(log().Contains("Init gameData"));
  EXPECT_FALSE(log().Contains("Load gameData"));
  // The key is spelled out instead of taken from GameDataKey: a changed key would leave players'
  // existing saves unread, and this check would notice it.
  const nlohmann::json stored = *store().Get("gameData");
  EXPECT_EQ(stored["Coins"], 1000);
  EXPECT_EQ(stored["CurrentLevelId"], 1);
  EXPECT_EQ(stored["SkinId"], 1);
  EXPECT_EQ(stored["UnlockSkins"], nlohmann::json::array({1}));
  EXPECT_EQ(stored["CloseTutorial"], false);
  EXPECT_EQ(stored["MusicEnable"], true);
  EXPECT_EQ(stored["SoundEnable"], true);
  EXPECT_EQ(stored["VibrateEnable"], true);
  EXPECT_EQ(stored["Rated"], false);
  // Fatal, because the next line takes the first entry.
  ASSERT_EQ(published.size(), 1u) << "event_LoadData is raised once, in the start step";
  const Published& first = published[0];
  EXPECT_EQ(first.coins, 1000);
  EXPECT_EQ(first.levelId, 1);
  EXPECT_EQ(first.skinId, 1);
  EXPECT_THAT(first.unlockSkins, ElementsAre(1));
  EXPECT_FALSE(first.closeTutorial);
  EXPECT_FALSE(first.rated);
  EXPECT_TRUE(first.music && first.sound && first.vibrate);
  EXPECT_TRUE(first.firstSession);

  Relaunch(service);
  EXPECT_TRUE(log().Contains("Load gameData"));
  EXPECT_FALSE(log().Contains("Init gameData"));
  ASSERT_EQ(published.size(), 1u);
  EXPECT_FALSE(published[0].firstSession);
  EXPECT_EQ(published[0].coins, 1000);
  EXPECT_THAT(published[0].unlockSkins, ElementsAre(1));
}

TEST_F(SaveLoadTest, SaveWritesTheSharedVariablesBackWholeAndKeepsTheFirstTouch) {
  // Most fields are missing on purpose. SoundEnable is neither stored nor set below, yet it is
  // expected as true after the save, so a missing field takes its default. The first-touch time
  // has no shared variable and can only come through from the loaded record.
  StoreRecord({{"Coins", 5}, {"FirstTouchDateTime", "2024-05-01T10:00:00"}, {"UnlockSkins", {1}}});
  const Engine::Ref<SaveLoad> service = Launch();
  coins.SetValue(1250);
  levelId.SetValue(12);
  skinId.SetValue(3);
  unlockSkins.Add(3);
  // Added twice to show that duplicates are kept: the saved list is 1, 3, 3 and reads back the
  // same.
  unlockSkins.Add(3);
  closeTutorial.SetValue(true);
  rated.SetValue(true);
  music.SetValue(false);
  vibrate.SetValue(false);
  log().Clear();
  service->Save();
  EXPECT_THAT(log().Messages(Engine::LogType::Log), ElementsAre("Save game data"));
  const nlohmann::json expected = {{"Coins", 1250},        {"FirstTouchDateTime", "2024-05-01T10:00:00"},
                                   {"CurrentLevelId", 12}, {"SkinId", 3},
                                   {"UnlockSkins", {1, 3, 3}}, {"CloseTutorial", true},
                                   {"MusicEnable", false}, {"SoundEnable", true},
                                   {"VibrateEnable", false}, {"Rated", true}};
  // Compares the whole record, so an extra or a missing field fails as well as a wrong value.
  EXPECT_EQ(*store().Get("gameData"), expected);
  service->Save();  // nothing changed: stored again all the same
  EXPECT_EQ(log().Count("Save game data"), 2);

  Relaunch(service);
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].coins, 1250);
  EXPECT_EQ(published[0].levelId, 12);
  EXPECT_THAT(published[0].unlockSkins, ElementsAre(1, 3, 3));
  EXPECT_FALSE(published[0].music);
}

// A record the game cannot read: kept aside under a free key, and the game starts as new.
struct UnreadableCase {
  const char* name;
  // The JSON library turns a brace list into an object only if every element is a pair that starts
  // with a string: {1, 2, 3} becomes a list, while {{"Coins", "lots"}} becomes an object with one
  // field.
  nlohmann::json record;
  const char* why = "";  // part of the error line, when the case names it
};

class SaveLoadUnreadableTest : public SaveLoadTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SaveLoadUnreadableTest, IsKeptAsideAndTheGameStartsAsAFirstLaunch) {
  const nlohmann::json damaged = GetParam().record;
  // The first key for set-aside records is already taken, so the damaged record has to go under
  // "gameData.unreadable-2" and the older one must stay as it was.
  ASSERT_TRUE(store().Set("gameData.unreadable", "an older damaged record"));
  StoreRecord(damaged);
  Launch();
  EXPECT_TRUE(log().ContainsSubstring("SaveLoad: the stored gameData cannot be read", Engine::LogType::Error));
  EXPECT_TRUE(log().ContainsSubstring(GetParam().why, Engine::LogType::Error)) << GetParam().why;
  EXPECT_TRUE(log().Contains("Init gameData"));
  EXPECT_EQ(*store().Get("gameData.unreadable"), "an older damaged record");
  EXPECT_EQ(*store().Get("gameData.unreadable-2"), damaged);
  // The main key holds a new default record by now, so the next launch does not meet the damaged
  // one again.
  EXPECT_EQ((*store().Get("gameData"))["UnlockSkins"], nlohmann::json::array({1}));
  ASSERT_EQ(published.size(), 1u);
  EXPECT_TRUE(published[0].firstSession);
  // Nothing is salvaged from a damaged record: the case with a text skin id also stores 20 coins,
  // and the game still starts with 1000.
  EXPECT_EQ(published[0].coins, 1000);
}

// The limits are those of a 32-bit int. 4294967297 is 2^32 + 1 and would wrap to 1, a valid skin
// id, so it has to be refused; -2147483649 is one below the minimum. 1e12 is refused as a float
// although its value is whole. In "UnlockSkins/1" the number is the zero-based position in the
// list. A flag stored as 1 does not count as true.
INSTANTIATE_TEST_SUITE_P(
    Records, SaveLoadUnreadableTest,
    ::testing::Values(UnreadableCase{"NotAnObject", "garbage"}, UnreadableCase{"List", {1, 2, 3}},
                      UnreadableCase{"CoinsAsText", {{"Coins", "lots"}}},
                      UnreadableCase{"SkinsNotAList", {{"UnlockSkins", 5}}},
                      UnreadableCase{"SkinIdAsText", {{"SkinId", "3"}, {"Coins", 20}}},
                      // Numbers out of their range or of the wrong kind: never wrapped or cut.
                      UnreadableCase{"CoinsAboveInt", {{"Coins", 1000000000000}},
                                     "Coins: 1000000000000 is out of range (-2147483648 to 2147483647)"},
                      UnreadableCase{"CoinsBelowInt", {{"Coins", -2147483649}}, "Coins: -2147483649 is out of range"},
                      UnreadableCase{"LevelAsHugeFloat", {{"CurrentLevelId", 1e12}},
                                     "CurrentLevelId: expected a whole number"},
                      UnreadableCase{"CoinsAsHugeFloat", {{"Coins", 1e121}}, "Coins: expected a whole number"},
                      UnreadableCase{"CoinsWithAFraction", {{"Coins", 5.5}}, "Coins: expected a whole number"},
                      UnreadableCase{"SkinAboveInt", {{"UnlockSkins", {1, 4294967297}}},
                                     "UnlockSkins/1: 4294967297 is out of range"},
                      UnreadableCase{"TutorialAsNumber", {{"CloseTutorial", 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored level below 1 is played as level 1; every other value stays as stored.
struct LevelCase {
  // The level in the record, followed by the level the game should publish and whether the log
  // should warn about the difference.
  int stored;
  int played;
  bool warned;
};

class SaveLoadLevelTest : public SaveLoadTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SaveLoadLevelTest, ALevelBelowOneIsPlayedAsOne) {
  // The other odd values show that only the level is corrected: -3 coins and skin 0 are expected
  // back unchanged.
  StoreRecord({{"Coins", -3}, {"CurrentLevelId", GetParam().stored}, {"SkinId", 0}, {"UnlockSkins", {2}}});
  Launch();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].levelId, GetParam().played);
  EXPECT_EQ(published[0].coins, -3);
  EXPECT_EQ(published[0].skinId, 0);
  EXPECT_THAT(published[0].unlockSkins, ElementsAre(2));
  // A corrected level does not make the record unreadable, so the player still counts as
  // returning.
  EXPECT_FALSE(published[0].firstSession);
  EXPECT_EQ(log().ContainsSubstring("is below 1; level 1 is played", Engine::LogType::Warning),
            GetParam().warned);
}

// 0 and -5 are raised to 1 with a warning, 1 is the lowest level accepted as it is, and 71 passes
// through unchanged.
INSTANTIATE_TEST_SUITE_P(Levels, SaveLoadLevelTest,
                         ::testing::Values(LevelCase{0, 1, true}, LevelCase{-5, 1, true}, LevelCase{1, 1, false},
                                           LevelCase{71, 71, false}),
                         [](const auto& info) {
                           const int stored = info.param.stored;
                           // GoogleTest names may hold only letters, digits and underscores, so
                           // the minus sign is spelled out: -5 gives "StoredMinus5" and 71 gives
                           // "Stored71".
                           return "Stored" + (stored < 0 ? "Minus" + std::to_string(-stored) : std::to_string(stored));
                         });

TEST_F(SaveLoadTest, AStoredRecordWithoutSkinsLeavesTheCollectionEmpty) {
  // Left over from before the load, so the check also shows that the collection is cleared. A
  // stored record without the field gives an empty list, unlike a first launch, which starts with
  // skin 1.
  unlockSkins.Add(4);
  StoreRecord({{"Coins", 10}});
  Launch();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_THAT(published[0].unlockSkins, ElementsAreArray(std::vector<int>{}));
}

TEST_F(SaveLoadTest, ASecondServiceDestroysItselfAndTheFirstKeepsTheRecord) {
  const Engine::Ref<SaveLoad> first = Launch();
  const Engine::Ref<SaveLoad> second = Launch();
  // False because the duplicate's object is gone by the end of the frame that Launch steps.
  EXPECT_FALSE(second);
  EXPECT_EQ(SaveLoad::Instance(), first.get());
  EXPECT_EQ(published.size(), 1u) << "the duplicate never starts";
  EXPECT_EQ(first->gameData().Coins, 1000);
}

}  // namespace
