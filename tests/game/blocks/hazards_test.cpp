/*
 * Drives saws, spike traps, flames, lasers, buttons and gates by teleporting a hero or enemy into
 * them and stepping the game, then reads back deaths, kill counts, collider states, effect sounds
 * and beam ends. Blocks are copied from prefabs, and their settings are written straight after the
 * copy, before the next step, since several are taken up when the block starts. The sound list and
 * the kill counter build up within a test, so looped cases compare against a value taken before
 * the move. An entry needs the character to come from outside, which is why characters are first
 * placed some units away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/events/variable.h"
#include "engine/rendering/particle_system.h"
#include "game/blocks/blocks_scene.h"
#include "game/blocks/button.h"
#include "game/blocks/flame.h"
#include "game/blocks/gate.h"
#include "game/blocks/laser.h"
#include "game/blocks/saw.h"
#include "game/blocks/spike_trap.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::Character;
using Engine::Vector3;

class HazardsTest : public Testing::BlocksTest {
 protected:
  // The effect reference is tested before it is followed, so a hero without one counts as not
  // burning.
  bool OnFire(const Characters::Hero& hero) const { return hero.fireEffect && hero.fireEffect->gameObject().activeSelf(); }
};

// Both characters exist in every case, so the flame and enemy case also proves that the hero
// standing six units away does not catch fire.
TEST_F(HazardsTest, EachHazardKillsEveryTaggedCharacterOnceAndOnlyTheFlameBurnsTheHero) {
  struct Case {
    const char* prefab;
    bool hero;
    bool burns;
  };
  const Case cases[] = {
      {"Saw", true, false},      {"Saw", false, false},   {"SpikeTrap", true, false},
      {"SpikeTrap", false, false}, {"Flame", true, true}, {"Flame", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefab) + (c.hero ? " / hero" : " / enemy"));
    Blocks::Block* hazard = SpawnBlock<Blocks::Block>(c.prefab, {0, 0.5f, 0});
    ASSERT_NE(hazard, nullptr);
    Characters::Hero* hero = PlaceHero({-6, 0, 0});
    Character* enemy = PlaceEnemy({6, 0, 0});
    Character* victim = c.hero ? static_cast<Character*>(hero) : enemy;
    Step();
    // Taken just before the move, so that the later differences count this case's kills and not
    // those of earlier cases.
    const int kills = Kills();
    victim->transform().SetPosition({0, 0, 0});
    Step();
    Step();
    EXPECT_TRUE(victim->isDead);
    EXPECT_EQ(Kills() - kills, c.hero ? 0 : 1) << "one kill for the enemy";
    EXPECT_EQ(OnFire(*hero), c.burns);
    // Moving the body away and back offers the hazard a second entry by someone already dead; the
    // kill difference must stay as it was.
    victim->transform().SetPosition({0, 2, 0});
    Step();
    victim->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(Kills() - kills, c.hero ? 0 : 1) << "a dead character is not killed again";
    // The hazard and both characters go, and a step runs, before the next case places its own at
    // the same points.
    Engine::Destroy(&hazard->gameObject());
    Engine::Destroy(&hero->gameObject());
    Engine::Destroy(&enemy->gameObject());
    Step();
  }
}

// Both hazards share one position, so a single move brings the enemy into both at once. Whichever
// reports second meets a character that is already dead, and the count must stay at 1 rather than
// reach 2.
TEST_F(HazardsTest, ACharacterEnteringTwoHazardsInOneStepDiesOnce) {
  SpawnBlock<Blocks::Saw>("Saw", {0, 0.5f, 0});
  SpawnBlock<Blocks::SpikeTrap>("SpikeTrap", {0, 0.5f, 0});
  Character* enemy = PlaceEnemy({6, 0, 0});
  Step();
  enemy->transform().SetPosition({0, 0, 0});
  Step();
  Step();
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(Kills(), 1);
}

class ButtonTest : public Testing::BlocksTest {
 protected:
  // The gate is made first because the button is then linked to it. The link and both flags are
  // set before any step runs, as the button applies them to the gate when it starts. With both
  // flags true the gate starts closed, centred at y = 1.5 with a height of 3, so it spans 0 to 3.
  ButtonTest() {
    gate = SpawnBlock<Blocks::Gate>("Gate", {3, 1.5f, 0});
    button = SpawnBlock<Blocks::Button>("Button", {0, 0.3f, 0});
    button->block = Engine::Ref<Blocks::Block>(gate);
    button->enable = true;
    button->blockStatusPositive = true;
  }
  Engine::Collider& GateCollider() const { return *gate->GetComponent<Engine::Collider>(); }
  // Puts `character` at `position` and lets the physics report it.
  void Put(Character& character, Vector3 position) {
    // The character jumps without crossing the space between. The two steps also advance game
    // time, so a gate or cap set moving by the entry is already on its way when this returns.
    character.transform().SetPosition(position);
    Step();
    Step();
  }

  Blocks::Gate* gate = nullptr;
  Blocks::Button* button = nullptr;
};

TEST_F(ButtonTest, EachEntrySwitchesTheGateWithTheButtonSoundThenTheGateSoundOnArrival) {
  Character* enemy = PlaceEnemy({-6, 0, 0});
  RunGameTime(0.5f);
  EXPECT_TRUE(gate->enable) << "closed at the start";
  EXPECT_TRUE(GateCollider().enabled());
  EXPECT_EQ(gate->transform().localScale().y, 3.0f);
  EXPECT_TRUE(Effects().empty()) << "the start is silent";

  // The flags and the collider change at the entry itself, while the shrinking and the gate's
  // sound belong to the move. That is why only the button's sound is expected here and the gate's
  // after a further 0.3 s.
  Put(*enemy, {0, 0, 0});
  EXPECT_FALSE(button->enable);
  EXPECT_FALSE(gate->enable) << "open";
  EXPECT_FALSE(GateCollider().enabled());
  EXPECT_EQ(Effects(), std::vector<std::string>{"Button"});
  RunGameTime(0.3f);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Button", "Gate"})) << "the gate sounds when it arrives";
  EXPECT_NEAR(gate->transform().localScale().y, 0.0f, 1e-5f);
  EXPECT_NEAR(gate->transform().position().y, 0.0f, 1e-4f) << "at its collapse point";
  EXPECT_NEAR(button->buttonImage->transform().localPosition().y, 0.1f, 1e-5f) << "the cap is lifted";

  // Leaving first is needed, since it is entering that toggles the button. The sound list is not
  // cleared between the halves, so the last check expects all four sounds.
  Put(*enemy, {-6, 0, 0});
  Put(*enemy, {0, 0, 0});
  RunGameTime(0.3f);
  EXPECT_TRUE(gate->enable) << "closed again by the second entry";
  EXPECT_TRUE(GateCollider().enabled());
  EXPECT_NEAR(gate->transform().localScale().y, 3.0f, 1e-5f);
  EXPECT_NEAR(gate->transform().position().y, 1.5f, 1e-4f);
  EXPECT_EQ(Effects(), (std::vector<std::string>{"Button", "Gate", "Button", "Gate"}));
}

// The button starts enabled, so the 0.1 s round switches it off and the cap travels to its rest
// place; the 0.4 s round switches it on and the cap travels to the collapse position. The two
// rounds thus cover both directions.
TEST_F(ButtonTest, TheCapTravelsBetweenItsPlacesInItsDurationEasedOut) {
  const float durations[] = {0.1f, 0.4f};
  const float rest = button->buttonImage->transform().localPosition().y;
  Character* enemy = PlaceEnemy({-6, 0, 0});
  for (const float duration : durations) {
    SCOPED_TRACE(duration);
    button->duration = duration;
    RunGameTime(0.5f);
    const float from = button->buttonImage->transform().localPosition().y;
    const bool pressed = button->enable;
    enemy->transform().SetPosition({0, 0, 0});
    // Stepping stops on the frame where the state flips, so the timing below starts at the entry.
    // Calling Put here could spend an extra step and shift the measurements; ten frames without a
    // flip fail the assertion.
    for (int frame = 0; frame < 10 && button->enable == pressed; ++frame) Step();
    ASSERT_NE(button->enable, pressed) << "the entry";
    const float to = button->enable ? button->collapsePosition.y : rest;
    RunGameTime(duration / 2);
    // Dividing by the signed travel lets one range serve both directions. Steady movement would
    // give about 0.5 at half time, while a quadratic ease-out, for example, gives 1 - 0.5 * 0.5 =
    // 0.75.
    const float half = (button->buttonImage->transform().localPosition().y - from) / (to - from);
    EXPECT_GT(half, 0.5f) << "past halfway at half time: the default ease-out";
    EXPECT_LT(half, 0.95f);
    // Stops one and a half frames short of the end, and the next run goes half a frame past it.
    // For 0.1 s that is 0.05 + 0.025 = 0.075 s, then about 0.108 s.
    RunGameTime(duration / 2 - 1.5f / 60.0f);
    EXPECT_GT(std::abs(button->buttonImage->transform().localPosition().y - to), 1e-4f) << "not yet there";
    RunGameTime(2.0f / 60.0f);
    EXPECT_NEAR(button->buttonImage->transform().localPosition().y, to, 1e-5f) << "there at its duration";
    Put(*enemy, {-6, 0, 0});
  }
}

TEST_F(ButtonTest, EachGateMoveThatCompletesSoundsOnceAndAGateDestroyedOnItsWayIsSilent) {
  struct Case {
    const char* name;
    bool twice;
    bool destroy;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {"two switches within the gate's move", true, false, {"Button", "Button", "Gate", "Gate"}},
      {"the gate destroyed on its way", false, true, {"Button"}},
  };
  // The fixture's own pair has to go first: its button sits where each case puts a new one, so it
  // would answer the same entries and add its sounds.
  Engine::Destroy(&gate->gameObject());
  Engine::Destroy(&button->gameObject());
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gate = SpawnBlock<Blocks::Gate>("Gate", {3, 1.5f, 0});
    button = SpawnBlock<Blocks::Button>("Button", {0, 0.3f, 0});
    button->block = Engine::Ref<Blocks::Block>(gate);
    button->enable = true;
    Character* enemy = PlaceEnemy({-6, 0, 0});
    RunGameTime(0.5f);
    // The list still holds the sounds of earlier cases, so only what follows this index is
    // compared with the case's expectation.
    const std::size_t before = Effects().size();
    Put(*enemy, {0, 0, 0});
    if (c.twice) {
      // The second entry comes about four steps after the first, while the gate is still opening.
      // Both moves run to their end, which gives two gate sounds after the two button sounds.
      Put(*enemy, {-6, 0, 0});
      Put(*enemy, {0, 0, 0});
    }
    if (c.destroy) {
      // Long enough for the move to be under way but not finished, so its sound is still to come
      // when the gate is destroyed.
      RunGameTime(0.1f);
      Engine::Destroy(&gate->gameObject());
    }
    RunGameTime(0.5f);
    const std::vector<std::string> effects = Effects();
    EXPECT_EQ(std::vector<std::string>(effects.begin() + static_cast<std::ptrdiff_t>(before), effects.end()), c.sounds);
    // No case sets both flags. After a destroy case the gate is already gone, so it may be read
    // and destroyed only in this branch.
    if (c.twice) {
      EXPECT_TRUE(gate->enable) << "closed again";
      EXPECT_NEAR(gate->transform().position().y, 1.5f, 1e-4f) << "the later move ends last";
      Engine::Destroy(&gate->gameObject());
    }
    Engine::Destroy(&button->gameObject());
    Engine::Destroy(&enemy->gameObject());
    Step();
  }
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(ButtonTest, ACharacterWithSeveralTaggedCollidersTogglesOnce) {
  Character* enemy = PlaceEnemy({-6, 0, 0});
  int tagged = 0;
  for (const Engine::Collider* collider : enemy->gameObject().GetComponentsInChildren<Engine::Collider>())
    if (collider->gameObject().CompareTag("Enemy")) ++tagged;
  // With a single tagged collider the test would pass without proving anything.
  ASSERT_GT(tagged, 1) << "the fixture needs a character with several tagged colliders";
  RunGameTime(0.2f);
  // If each collider toggled the button, two of them would leave the gate closed, but three would
  // leave it open as one does. The sound list tells those apart, since it must hold exactly one
  // button sound.
  Put(*enemy, {0, 0.2f, 0});
  EXPECT_FALSE(gate->enable) << "one toggle: open";
  EXPECT_EQ(Effects(), std::vector<std::string>{"Button"});
}

TEST_F(ButtonTest, ACharacterKilledOnTheButtonDoesNotSwitchItAgainAsItsBodyFalls) {
  Character* enemy = PlaceEnemy({-6, 0, 0});
  RunGameTime(0.2f);
  Put(*enemy, {0, 0.2f, 0});
  ASSERT_FALSE(gate->enable) << "its entry opened the gate";
  enemy->SetDead();
  // Gives the body a second to fall across the button. The sounds are counted as well as the
  // state, because two extra toggles would leave the gate open again.
  RunGameTime(1.0f);
  EXPECT_FALSE(gate->enable) << "its limbs are not a new entry";
  const std::vector<std::string> effects = Effects();
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "Button"), 1);
  EXPECT_EQ(std::count(effects.begin(), effects.end(), "Gate"), 1);
}

TEST_F(ButtonTest, ANegativeLinkOrAnEditorOffButtonStartsTheGateTheOtherWaySilently) {
  struct Case {
    bool enable;
    bool positive;
    bool gateClosed;
  };
  // The gate starts closed exactly when the two flags are equal: true with true, or false with
  // false. The pairs stand at x = 6 and x = -6, clear of the fixture's own at 3 and 0.
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "enable " << c.enable << ", positive " << c.positive);
    Blocks::Gate* other = SpawnBlock<Blocks::Gate>("Gate", {6, 1.5f, 0});
    Blocks::Button* b = SpawnBlock<Blocks::Button>("Button", {-6, 0.3f, 0});
    b->block = Engine::Ref<Blocks::Block>(other);
    b->enable = c.enable;
    b->blockStatusPositive = c.positive;
    RunGameTime(0.5f);
    EXPECT_EQ(other->enable, c.gateClosed);
    EXPECT_EQ(other->GetComponent<Engine::Collider>()->enabled(), c.gateClosed);
    Engine::Destroy(&other->gameObject());
    Engine::Destroy(&b->gameObject());
    Step();
  }
  EXPECT_TRUE(Effects().empty());
}

class LaserTest : public Testing::BlocksTest {
 protected:
  // A laser at (-5, 1) pointing along +x at a wall whose face is at x = 2.5.
  Blocks::Laser* Aimed(float cycle) {
    // The wall is centred at x = 3 and 1 wide, so its near face is at 3 - 0.5 = 2.5.
    Block({3, 1, 0}, {1, 4, 2});
    Blocks::Laser* laser = SpawnBlock<Blocks::Laser>("Laser", {-5, 1, 0});
    laser->cycle = cycle;
    return laser;
  }
  static bool Shown(const Blocks::Laser& laser) { return laser.lineRenderer->gameObject().activeSelf(); }
  // Point 1 is the far end of the line in world coordinates: a beam from x = -5 to the wall reads
  // 2.5, not its length of 7.5.
  static Vector3 End(const Blocks::Laser& laser) { return laser.lineRenderer->GetPosition(1); }
};

// The checks fall at about 1.9, 2.1, 3.8 and 4.1 s, on either side of the switches at 2 s and 4 s,
// so a frame of drift does not matter.
TEST_F(LaserTest, TheBeamIsOnForACycleThenOffForACycle) {
  Blocks::Laser* laser = Aimed(2.0f);
  RunGameTime(1.9f);
  EXPECT_TRUE(Shown(*laser));
  EXPECT_TRUE(laser->laserEnd->activeSelf());
  RunGameTime(0.2f);
  EXPECT_FALSE(Shown(*laser)) << "off after 2 s";
  EXPECT_FALSE(laser->laserStart->activeSelf());
  EXPECT_FALSE(laser->laserEnd->activeSelf());
  RunGameTime(1.7f);
  EXPECT_FALSE(Shown(*laser));
  RunGameTime(0.3f);
  EXPECT_TRUE(Shown(*laser)) << "on again after 2 s off";
}

TEST_F(LaserTest, ACycleOfZeroStaysOnAndTheBeamEndsOnTheWall) {
  Blocks::Laser* laser = Aimed(0.0f);
  RunGameTime(5.0f);
  EXPECT_TRUE(Shown(*laser));
  EXPECT_NEAR(End(*laser).x, 2.5f, 1e-3f);
  EXPECT_NEAR(laser->laserEnd->transform().position().x, 2.5f, 1e-3f);
}

// The four props stand at the beam's height between the laser and the wall. Had any of them
// stopped the ray, the end would lie at a smaller x than 2.5.
TEST_F(LaserTest, TriggersOnTheRayIgnoringLayerDoNotCutTheBeam) {
  Blocks::Laser* laser = Aimed(0.0f);
  SpawnBlock<Blocks::Saw>("Saw", {0, 1, 0});
  SpawnBlock<Blocks::Button>("Button", {-2, 1, 0});
  SpawnBlock<Blocks::SpikeTrap>("SpikeTrap", {-3.5f, 1, 0});
  SpawnBlock<Blocks::Flame>("Flame", {1.5f, 1, 0});
  RunGameTime(0.1f);
  EXPECT_NEAR(End(*laser).x, 2.5f, 1e-3f);
}

TEST_F(LaserTest, AMissDrawsAHundredUnitsAlongTheRightAxisAndNoEnds) {
  // Aimed is not used because it builds a wall. A quarter turn about z points the laser's right
  // axis up, so the end is expected at 3 + 100 = 103.
  Blocks::Laser* laser = SpawnBlock<Blocks::Laser>("Laser", {0, 3, 0}, Engine::Quaternion::Euler(0, 0, 90));
  laser->cycle = 0.0f;
  RunGameTime(0.1f);
  EXPECT_NEAR(End(*laser).y, 103.0f, 1e-3f) << "right turned to +y";
  EXPECT_NEAR(End(*laser).x, 0.0f, 1e-3f);
  EXPECT_FALSE(laser->laserStart->activeSelf());
  EXPECT_FALSE(laser->laserEnd->activeSelf());
}

TEST_F(LaserTest, TheBeamKillsTheEnemyItRestsOnAndBurnsTheHero) {
  Blocks::Laser* laser = Aimed(0.0f);
  Character* enemy = PlaceEnemy({0, 0, 0});
  RunGameTime(0.1f);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(Kills(), 1);
  // The enemy is removed before the hero takes the same spot, so that its body cannot shield the
  // hero from the beam.
  Engine::Destroy(&enemy->gameObject());
  Step();
  Characters::Hero* hero = PlaceHero({0, 0, 0});
  RunGameTime(0.1f);
  EXPECT_TRUE(hero->isDead);
  ASSERT_TRUE(hero->fireEffect);
  EXPECT_TRUE(hero->fireEffect->gameObject().activeSelf());
  EXPECT_TRUE(Shown(*laser));
}

TEST_F(LaserTest, ItsLoopPlaysOnlyWhenTheSoundSettingIsOnAtItsStart) {
  Engine::BoolVariable setting("setting_SoundEnable", false);
  Blocks::Laser* silent = Aimed(0.0f);
  // The setting has to be attached before the first step, which is when the laser reads it. Later
  // changes do not reach a laser that has started, so a second one is spawned to test the other
  // value.
  silent->setting_SoundEnable = &setting;
  Step();
  EXPECT_FALSE(silent->audioSource->enabled());
  setting.SetValue(true);
  Blocks::Laser* loud = SpawnBlock<Blocks::Laser>("Laser", {-5, 2, 0});
  loud->setting_SoundEnable = &setting;
  Step();
  EXPECT_TRUE(loud->audioSource->enabled());
  setting.SetValue(false);
  Step();
  EXPECT_TRUE(loud->audioSource->enabled()) << "the setting is read once, at the start";
}

class HazardsLevelTest : public Testing::BlocksTest {
 protected:
  // The template is chosen through a static function and so would outlast the test. Resetting it
  // in the destructor also covers a test that an ASSERT ends early.
  ~HazardsLevelTest() override { Managers::LevelManager::UseTemplateForEveryLevel(""); }
};

// The test level holds each switch and hazard, the button linked to the gate.
TEST_F(HazardsLevelTest, TheHazardsTestLevelPlaysWithEachPropAndTheButtonLinkedToTheGate) {
  Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  // The template must be chosen before SetUp, which loads the level from it.
  Managers::LevelManager::UseTemplateForEveryLevel("Tests/Levels/Hazards");
  levels.SetUp(1);
  RunGameTime(0.1f);
  ASSERT_TRUE(levels.levelLoaded);
  ASSERT_TRUE(levels.currentHero);
  EXPECT_EQ(levels.currentEnemies.size(), 1u);
  const Engine::GameObject& level = levels.currentDynamicObjects->gameObject();
  const auto* button = level.GetComponentInChildren<Blocks::Button>();
  const auto* gate = level.GetComponentInChildren<Blocks::Gate>();
  ASSERT_NE(button, nullptr);
  ASSERT_NE(gate, nullptr);
  // Comparing pointers shows that the link leads to the gate in this copy of the level, not to one
  // in the template.
  EXPECT_EQ(button->block.get(), gate);
  EXPECT_NE(level.GetComponentInChildren<Blocks::Saw>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::SpikeTrap>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::Flame>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::Laser>(), nullptr);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

}  // namespace
