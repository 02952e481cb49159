/*
 * Covers two duties of the character manager: counting deaths and keeping the registry of hero
 * skins. The kill tests run in the game flow scene and let characters die through SetDead, then
 * compare what held at the moment of the announcement with what holds afterwards. The skin tests
 * need no scene: they build a registry over a short list and give it the fixture's own owned-id
 * collection and save event, so changes and save requests can be read back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/events/collection.h"
#include "engine/events/event_listener.h"
#include "engine/events/game_event.h"
#include "engine/rendering/outline.h"
#include "game/managers/character_manager.h"
#include "game/managers/hero_skin.h"
#include "game/managers/level.h"
#include "game_flow_scene.h"
#include "support/engine_fixture.h"

namespace {

using Managers::CharacterManager;
using Managers::HeroSkin;
using Testing::GameFlowTest;

// Runs a check at each raise of an int event, before the raiser goes on.
class AtRaise final : public Engine::EventListener<int> {
 public:
  explicit AtRaise(std::function<void(int)> check) : check_(std::move(check)) {}
  void OnEventRaised(const int& count) override { check_(count); }

 private:
  std::function<void(int)> check_;
};

// What held when the kill was announced.
struct AtAnnouncement {
  // The number the event carries, while counted is the manager's own tally read at the same
  // moment; they would differ if the event went out before the count.
  int count = 0;
  int counted = 0;
  bool slowCamera = false;
  float outlineWidth = 0.0f;
  bool finished = false;
};

class KillTest : public GameFlowTest {
 protected:
  // The hero's outline at the standard width, and a note of each announced kill.
  void WatchKills() {
    outline = hero()->gameObject().AddComponent<Engine::Outline>();
    outline->SetWidth(0.75f);
    hero()->outlines.emplace_back(outline);
    // Registered last, as the probe reads outline and would follow a null pointer if a kill came
    // before it was set.
    Shared<Engine::IntGameEvent>("event_KillEnemy")->RegisterListener(probe);
  }

  Engine::Outline* outline = nullptr;
  std::vector<AtAnnouncement> announced;
  AtRaise probe{[this](int count) {
    // The values fill AtAnnouncement by position, so their order must follow its fields.
    announced.push_back({count, characters->deadEnemiesCount, SlowCameraOn(), outline->width(), game->finishLevel});
  }};
};

TEST_F(KillTest, TheLastKillSwitchesToTheArmedKillCameraBeforeItIsCountedAndTheWinDecided) {
  Start(1);
  WatchKills();
  enemy(0)->SetDead();
  EXPECT_TRUE(cameras->enableSlowCamera) << "one enemy left arms the kill camera";
  enemy(1)->SetDead();
  ASSERT_EQ(announced.size(), 2u);
  const AtAnnouncement& first = announced[0];
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.counted, 1);
  EXPECT_FALSE(first.slowCamera);
  EXPECT_FLOAT_EQ(first.outlineWidth, 0.75f);
  const AtAnnouncement& last = announced[1];
  EXPECT_EQ(last.count, 2);
  // The camera was armed after the first kill and is switched on by the second, which also brings
  // the outline from 0.75 down to 0.25, all before the event is raised.
  EXPECT_TRUE(last.slowCamera);
  EXPECT_FLOAT_EQ(last.outlineWidth, 0.25f);
  EXPECT_FALSE(last.finished) << "announced before the win check";
  EXPECT_TRUE(game->finishLevel);
  EXPECT_EQ(log().Count("Kill Enemy"), 2);
}

TEST_F(KillTest, TheOnlyEnemyOfALevelDiesWithoutTheKillCamera) {
  Start(1);
  WatchKills();
  // With the list cut to one enemy, the first kill is also the last. The camera is armed by a
  // check that finds one enemy left, and no such check comes before this kill, so it stays off.
  levels->currentEnemies.resize(1);
  enemy(0)->SetDead();
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced[0].slowCamera);
  EXPECT_FLOAT_EQ(announced[0].outlineWidth, 0.75f);
  EXPECT_TRUE(trail.Has("FinishLevel level 1 won in 0 s"));
}

TEST_F(KillTest, ABossCountsAsAnEnemy) {
  Start(2);
  KillAllEnemies();
  EXPECT_TRUE(trail.Has("KillEnemy 1"));
  EXPECT_TRUE(trail.Has("KillEnemy 2"));
  EXPECT_TRUE(trail.Has("FinishLevel level 2 won in 0 s"));
}

TEST_F(KillTest, TheHerosDeathLosesWhateverTheKillCount) {
  for (const int kills : {0, 1}) {
    SCOPED_TRACE(kills);
    Start(1);
    for (int i = 0; i < kills; ++i) enemy(i)->SetDead();
    trail.lines.clear();
    hero()->SetDead();
    EXPECT_EQ(trail.lines, std::vector<std::string>{"FinishLevel level 1 lost in 0 s"});
    EXPECT_EQ(characters->deadEnemiesCount, kills);
    // Lets what the loss set going run out before the next round starts the level again.
    runtime().RunFor(1.5f);
  }
  EXPECT_EQ(log().Count("Kill Hero"), 2);
}

TEST_F(KillTest, ARetryCountsAgainFromOne) {
  Start(1);
  enemy(0)->SetDead();
  game->DoRetry();
  EXPECT_EQ(characters->deadEnemiesCount, 0);
  trail.lines.clear();
  // This enemy belongs to the rebuilt level; a tally left over from before the retry would make
  // the line KillEnemy 2.
  enemy(1)->SetDead();
  EXPECT_EQ(trail.lines.front(), "KillEnemy 1");
}

// A figure that is neither the hero nor an enemy.
class Dummy final : public Characters::Character {};

TEST_F(KillTest, OtherFiguresAndNoFigureAreNotCounted) {
  Start(1);
  Dummy* dummy = Engine::GameObject::Create("Dummy")->AddComponent<Dummy>();
  characters->OnKillCharacter(dummy);
  characters->OnKillCharacter(nullptr);
  EXPECT_EQ(characters->deadEnemiesCount, 0);
  EXPECT_FALSE(log().Contains("Kill Enemy") || log().Contains("Kill Hero"));
  EXPECT_FALSE(game->finishLevel);
}

// The registry over four skins in shop order, two sharing an id, with its owned ids and save
// requests.
class SkinRegistryTest : public Testing::EngineTest {
 protected:
  SkinRegistryTest() {
    for (const int id : {1, 2, 2, 5}) skins.emplace_back().id = id;
    registry = Engine::GameObject::Create("CharacterManager")->AddComponent<CharacterManager>();
    // The registry keeps the addresses of the vector's elements, so all four skins must be in
    // place first: a later emplace_back could move them and leave the pointers dangling.
    for (const HeroSkin& skin : skins) registry->heroSkins.push_back(&skin);
    owned.SetItems({1});
    registry->unlockSkinIds = &owned;
    registry->event_SaveData = &save;
    save.RegisterListener(saves);
  }

  struct Counter final : Engine::EventListener<> {
    void OnEventRaised() override { ++count; }
    int count = 0;
  };

  std::vector<HeroSkin> skins;
  CharacterManager* registry = nullptr;
  Engine::IntCollection owned{"game_UnlockSkinIds"};
  Engine::GameEvent save{"event_SaveData"};
  Counter saves;
};

TEST_F(SkinRegistryTest, LookupsByIdFindTheFirstSkinInShopOrder) {
  const std::vector<std::pair<int, std::optional<int>>> cases{{1, 0}, {2, 1}, {5, 3}, {7, std::nullopt}, {0, std::nullopt}};
  for (const auto& [id, index] : cases)
    EXPECT_EQ(registry->GetHeroSkinById(id), index ? &skins[static_cast<std::size_t>(*index)] : nullptr) << id;
}

TEST_F(SkinRegistryTest, LookupsByIndexStayInsideTheList) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(registry->GetHeroSkinByIndex(i), &skins[static_cast<std::size_t>(i)]);
  EXPECT_THROW(registry->GetHeroSkinByIndex(4), std::out_of_range);
  EXPECT_THROW(registry->GetHeroSkinByIndex(-1), std::out_of_range);
  registry->heroSkins.clear();
  // An empty list gives null even for index 0, where a filled one throws for an index outside it.
  EXPECT_EQ(registry->GetHeroSkinByIndex(0), nullptr);
  EXPECT_EQ(registry->GetHeroSkinById(1), nullptr);
}

TEST_F(SkinRegistryTest, TheLockedListHoldsEverySkinNotOwnedInShopOrder) {
  // Ownership goes by id, so both skins with id 2 count as locked here, and both leave the list
  // once 2 is owned.
  EXPECT_EQ(registry->GetHeroLockedSkins(), (std::vector<const HeroSkin*>{&skins[1], &skins[2], &skins[3]}));
  owned.SetItems({5, 2, 1});
  EXPECT_TRUE(registry->GetHeroLockedSkins().empty());
  EXPECT_TRUE(registry->IsUnlockHeroSkin(2));
  EXPECT_FALSE(registry->IsUnlockHeroSkin(3));
}

TEST_F(SkinRegistryTest, UnlockingAddsANewIdAndAsksForOneSaveOnly) {
  registry->UnlockHeroSkin(5);
  EXPECT_EQ(owned.items(), (std::vector<int>{1, 5}));
  EXPECT_EQ(saves.count, 1);
  // Ids already held, whether just added or there from the start, change neither the list nor the
  // save count.
  registry->UnlockHeroSkin(5);
  registry->UnlockHeroSkin(1);
  EXPECT_EQ(owned.items(), (std::vector<int>{1, 5}));
  EXPECT_EQ(saves.count, 1);
  EXPECT_TRUE(registry->IsUnlockHeroSkin(5));
}

TEST_F(SkinRegistryTest, WithoutAnOwnedListNothingIsOwnedOrUnlocked) {
  registry->unlockSkinIds = nullptr;
  EXPECT_FALSE(registry->IsUnlockHeroSkin(1));
  EXPECT_EQ(registry->GetHeroLockedSkins().size(), 4u);
  // Without a list there is nothing to add to, so the call logs a message and asks for no save.
  registry->UnlockHeroSkin(2);
  EXPECT_EQ(saves.count, 0);
  EXPECT_TRUE(log().Contains("CharacterManager: no owned-skin list; skin 2 is not unlocked"));
}

}  // namespace
