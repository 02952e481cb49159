/*
 * Drives enemies through a simulated play scene and reads the effects back from objects, the log,
 * the sounds, the recorded haptics and the time scale. A test spawns its actors, steps once so
 * that they start, acts on them or moves a body into them, then runs time and checks. The base
 * fixture registers a stand-alone level object as the current one, and dropped weapons and hit
 * pop-ups are looked for beneath it; the derived fixture adds an attack zone and a hero. The kill
 * counter, the log, the haptics record and the time scale outlast a single action, so tests reset
 * them, compare with an earlier reading or wait for them to settle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/camera_noise.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/device.h"
#include "engine/platform/haptic_preset.h"
#include "game/characters/play_scene.h"
#include "game/enemies/enemy_attack_zone.h"
#include "game/enemies/harmless_enemy.h"
#include "game/enemies/weapons/enemy_prop.h"
#include "game/managers/camera_manager.h"
#include "game/managers/character_manager.h"
#include "game/managers/dynamic_objects.h"
#include "game/managers/level_manager.h"

namespace {

using Characters::Enemy;
using Engine::Vector3;

class EnemyTest : public Testing::PlaySceneTest {
 protected:
  // The level object has to be registered before an enemy dies, because a dropped weapon is
  // expected to become a child of whatever currentDynamicObjects refers to.
  EnemyTest() {
    levelCopy = Engine::GameObject::Create("DynamicObjects")->AddComponent<Managers::DynamicObjects>();
    Managers::LevelManager::Instance()->currentDynamicObjects = Engine::Ref<Managers::DynamicObjects>(levelCopy);
  }

  // An enemy holding a cap on its head, linked to it by the enemy's creation step.
  Enemy* SpawnArmedEnemy(Vector3 position) {
    // The holder stays inactive while the enemy is put together, so enemyWeapon is already set
    // when SetActive(true) at the end brings the enemy to life. Building it under an active parent
    // could run the creation step before there is a weapon to link.
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    holder->SetActive(false);
    Engine::GameObject* copy = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Characters/Enemy"),
                                                   position, Engine::Quaternion::Euler(0, 90, 0), &holder->transform());
    Engine::GameObject* cap = Engine::GameObject::Create("Cap", &copy->transform());
    // The cap sits above the chest, which is why a push from the chest has to send it upwards in
    // the death test.
    cap->transform().SetLocalPosition({0, 1.25f, 0});
    cap->AddComponent<Engine::Rigidbody>();
    // Starts as a trigger so that the later check for a solid collider proves that the drop
    // changed it.
    cap->AddComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    Enemy* enemy = copy->GetComponent<Enemy>();
    enemy->enemyWeapon = Engine::Ref<Weapons::EnemyWeapon>(cap->AddComponent<Weapons::EnemyProp>());
    holder->SetActive(true);
    return enemy;
  }

  // A solid kinematic box tagged `tag` put at the enemy's chest.
  Engine::GameObject* Toucher(const Enemy& enemy, const std::string& tag) {
    // The enemy's chest must already be in place, so callers step once after spawning. The body is
    // kinematic so that it stays at the chest instead of falling or being knocked away before the
    // contact is noted.
    Engine::GameObject* toucher = Engine::GameObject::Create("Toucher");
    toucher->SetTag(tag);
    toucher->transform().SetPosition(enemy.chest->position());
    toucher->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    toucher->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
    toucher->AddComponent<Engine::BoxCollider>();
    return toucher;
  }

  // A running total on a shared manager: compare it with an earlier reading or set it to zero
  // first.
  int Kills() const { return Managers::CharacterManager::Instance()->deadEnemiesCount; }

  Managers::DynamicObjects* levelCopy = nullptr;
};

TEST_F(EnemyTest, OnlyATouchTaggedPlayerKillsALiveEnemyAndOnlyOnce) {
  // A null second tag means a single toucher. The pair of players checks that two contacts at the
  // same moment still count as one kill, and the last pair that neither tag kills.
  struct Case {
    const char* tags[2];
    int kills;
  };
  for (const Case& c : {Case{{"Player", nullptr}, 1}, Case{{"Player", "Player"}, 1}, Case{{"Untagged", "Enemy"}, 0}}) {
    SCOPED_TRACE(std::string(c.tags[0]) + (c.tags[1] ? std::string(" + ") + c.tags[1] : ""));
    // The log and the counter start from zero in each case, so the expectations can be exact
    // counts instead of differences.
    log().Clear();
    Managers::CharacterManager::Instance()->deadEnemiesCount = 0;
    Enemy* enemy = SpawnEnemy({0, 0, 0});
    Step();
    std::vector<Engine::GameObject*> touchers;
    for (const char* tag : c.tags)
      if (tag) touchers.push_back(Toucher(*enemy, tag));
    runtime().RunFor(0.1f);
    EXPECT_EQ(enemy->isDead, c.kills > 0);
    EXPECT_EQ(Kills(), c.kills);
    EXPECT_EQ(log().Count("Kill Enemy"), c.kills);
    for (Engine::GameObject* toucher : touchers) Engine::Destroy(toucher);
    Engine::Destroy(&enemy->gameObject());
    // Gives the destroyed objects and the after-effects of a kill time to go before the next enemy
    // spawns on the same spot.
    runtime().RunFor(1.0f);
  }
}

TEST_F(EnemyTest, AKillingTouchPushesTheLimbsPopsAHitAndBuzzes) {
  Enemy* enemy = SpawnEnemy({0, 0, 0});
  Step();
  // The haptics record keeps growing, so the test looks for one more entry than before the touch.
  const std::size_t haptics = Engine::Device::hapticsPlayed().size();
  Toucher(*enemy, "Player");
  runtime().RunFor(0.1f);
  ASSERT_TRUE(enemy->isDead);
  ASSERT_EQ(Engine::Device::hapticsPlayed().size(), haptics + 1);
  EXPECT_EQ(Engine::Device::hapticsPlayed().back(), Engine::HapticPreset::LightImpact);
  // One moving limb is enough, since the test does not fix which bodies take the push.
  bool moving = false;
  for (const auto& body : enemy->RagDollRigidbodies) moving = moving || body->velocity().magnitude() > 0.0f;
  EXPECT_TRUE(moving) << "the limbs are pushed";
  // The search starts at the level object, so the enemy's own attack pop-up, which hangs
  // elsewhere, is not counted.
  const auto texts = levelCopy->gameObject().GetComponentsInChildren<Weapons::FloatingText>();
  ASSERT_EQ(texts.size(), 1u) << "the hit pop-up goes into the played level";
  EXPECT_EQ(texts[0]->type, Korvo::FloatingTextType::Hit);
}

TEST_F(EnemyTest, DeathCountsHidesPopUpsDropsTheWeaponKicksAndSlowsTimeOnlyOnScreen) {
  // The position decides the outcome: at x 1 the death is in view and time drops to a tenth, at x
  // 500 it is out of view and time keeps its normal pace.
  struct Case {
    const char* name;
    Vector3 position;
    float timeScale;
  };
  for (const Case& c : {Case{"on screen", {1, 0, 0}, 0.1f}, Case{"off screen", {500, 0, 0}, 1.0f}}) {
    SCOPED_TRACE(c.name);
    Enemy* enemy = SpawnArmedEnemy(c.position);
    Step();
    // Weapon and collider are fetched while still held, so the checks after the death look at the
    // very same objects.
    Engine::Ref<Weapons::EnemyWeapon> weapon = enemy->enemyWeapon;
    Engine::Collider* weaponCollider = weapon->GetComponent<Engine::Collider>();
    EXPECT_FALSE(weaponCollider->enabled()) << "held weapons are inert";
    EXPECT_TRUE(weapon->GetRigidBody()->isKinematic());
    // Both pop-ups are raised first so that there is something to hide. Left alone they would stay
    // up for 1.5 s, so finding them hidden straight after SetDead shows that the death did it.
    enemy->Attention().Forget();
    enemy->OnSuccessfulAttack().Forget();
    ASSERT_TRUE(enemy->attentionFloatingText->gameObject().activeSelf());
    const int kills = Kills();

    // No step follows before the next checks, so the count, the ragdoll, the drop and the slowed
    // time must be in place when SetDead returns.
    enemy->SetDead();

    EXPECT_EQ(Kills(), kills + 1);
    EXPECT_TRUE(enemy->RagDollEnable);
    EXPECT_FALSE(enemy->attentionFloatingText->gameObject().activeSelf());
    EXPECT_FALSE(enemy->attackFloatingText->gameObject().activeSelf());
    EXPECT_EQ(weapon->transform().parent(), &levelCopy->transform());
    EXPECT_EQ(weapon->gameObject().layer(), Engine::LayerMask::NameToLayer("Dead"));
    EXPECT_TRUE(weaponCollider->enabled());
    EXPECT_FALSE(weaponCollider->isTrigger());
    EXPECT_FALSE(weapon->GetRigidBody()->isKinematic());
    EXPECT_TRUE(weapon->IsDropped());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.timeScale);
    // The sound is looked for after one step, unlike the state above.
    Step();
    EXPECT_EQ(Sounds().back(), "Kick");
    runtime().RunFor(0.1f);
    EXPECT_GT(weapon->GetRigidBody()->velocity().y, 0.0f) << "pushed up from the chest below it";
    runtime().RunFor(2.0f);
    // The slowdown has to be temporary. It also matters for the loop: the off-screen case expects
    // 1.0 and would fail if the first case left time slowed.
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  }
}

TEST_F(EnemyTest, AnUnarmedEnemyDiesWithoutDroppingAndStillKicks) {
  Enemy* enemy = SpawnEnemy({0, 0, 0});
  Step();
  enemy->SetDead();
  Step();
  // SetDead is called directly, without a touch, so no hit pop-up lands in the level either and
  // the child count stays at zero.
  EXPECT_EQ(levelCopy->transform().childCount(), 0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Kick"});
}

TEST_F(EnemyTest, PopUpsShowForOneAndAHalfSecondsOfGameTimeWithTheirPicture) {
  // The lambdas capture nothing, so they convert to plain function pointers and one loop can drive
  // all three calls. Hit and miss share the attack pop-up and differ in its type; the flag selects
  // the attention pop-up instead.
  struct Case {
    const char* name;
    Engine::Task<> (*show)(Enemy&);
    bool attention;
    Korvo::FloatingTextType type;
  };
  const Case cases[] = {
      {"attention", [](Enemy& e) { return e.Attention(); }, true, Korvo::FloatingTextType::Attention},
      {"hit", [](Enemy& e) { return e.OnSuccessfulAttack(); }, false, Korvo::FloatingTextType::Hit},
      {"miss", [](Enemy& e) { return e.OnMissingAttack(); }, false, Korvo::FloatingTextType::Miss},
  };
  Enemy* enemy = SpawnEnemy({0, 0, 0});
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Weapons::FloatingText& text = c.attention ? *enemy->attentionFloatingText : *enemy->attackFloatingText;
    // Watch reports into this local, so the task must finish before the loop body ends. The runs
    // below add up to 1.55 s, just past the end of the wait.
    Testing::TaskOutcome outcome;
    Testing::Watch(c.show(*enemy), outcome).Forget();
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_EQ(text.type, c.type);
    // The two runs bracket the 1.5 s: at 1.45 s the pop-up is still up and the task pending, at
    // 1.55 s both are over.
    runtime().RunFor(1.45f);
    EXPECT_TRUE(text.gameObject().activeSelf());
    EXPECT_FALSE(outcome.done);
    runtime().RunFor(0.1f);
    EXPECT_FALSE(text.gameObject().activeSelf());
    EXPECT_TRUE(outcome.done);
  }
  // With an empty reference the task must complete within the call itself, as no step is run
  // before the check.
  enemy->attentionFloatingText = {};
  Testing::TaskOutcome missing;
  Testing::Watch(enemy->Attention(), missing).Forget();
  EXPECT_TRUE(missing.done) << "no pop-up, nothing to wait for";
}

TEST_F(EnemyTest, APopUpShownAgainWhileUpHidesWhenTheFirstWaitEnds) {
  Enemy* enemy = SpawnEnemy({0, 0, 0});
  Step();
  enemy->OnSuccessfulAttack().Forget();
  // The first wait ends 1.5 s after the first show. The second show comes at 1.0 s and the check
  // at 1.6 s, when its own wait would still have 0.9 s to go, so the earlier wait is what hides
  // the pop-up.
  runtime().RunFor(1.0f);
  enemy->OnMissingAttack().Forget();
  runtime().RunFor(0.6f);
  EXPECT_FALSE(enemy->attackFloatingText->gameObject().activeSelf());
}

TEST_F(EnemyTest, FlipTurnsBetweenTheTwoFacingsOrOnlyFlagsWithoutThem) {
  Enemy* enemy = SpawnEnemy({0, 0, 0});
  Step();
  // Two unit quaternions for the same rotation have a dot product of 1, so staying near 1 against
  // this reading means that the enemy has not turned.
  const Engine::Quaternion start = enemy->transform().rotation();
  enemy->Flip(true);
  Step();
  EXPECT_TRUE(enemy->isFlip);
  EXPECT_GT(Engine::Quaternion::Dot(enemy->transform().rotation(), start), 0.999999f) << "no facings, no turn";

  // The first entry is the normal facing and the second the flipped one. SetIsFlip works the flag
  // out from the present rotation, so it clears the flag that the earlier Flip(true) set without
  // turning the enemy.
  enemy->faceRotations = {{0, 90, 0}, {0, -90, 0}};
  enemy->SetIsFlip();
  EXPECT_FALSE(enemy->isFlip) << "it faces the normal way";
  enemy->Flip(true);
  Step();
  Step();
  // A quaternion and its negative describe the same rotation, so the dot product may be close to
  // -1 as well; the absolute value accepts both.
  EXPECT_GT(std::abs(Engine::Quaternion::Dot(enemy->transform().rotation(), Engine::Quaternion::Euler(0, -90, 0))), 0.9999f);
  enemy->SetIsFlip();
  EXPECT_TRUE(enemy->isFlip);
}

TEST_F(EnemyTest, ADroppedWeaponLiesInThePlayedCopyAndGoesWithItAtTheRetry) {
  Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  levels.game_CurrentLevelId.SetValue(2);
  levels.SetUp(2);
  runtime().RunFor(0.1f);
  ASSERT_TRUE(levels.levelLoaded);
  // A Ref and not a raw pointer, because it must be possible to ask after the retry whether the
  // weapon still exists.
  Engine::Ref<Weapons::EnemyWeapon> weapon;
  for (const auto& enemy : levels.currentEnemies) {
    EXPECT_NE(dynamic_cast<Characters::HarmlessEnemy*>(enemy.get()), nullptr);
    if (enemy->enemyWeapon) {
      weapon = enemy->enemyWeapon;
      enemy->SetDead();
    }
  }
  ASSERT_TRUE(weapon) << "level 2's second enemy wears a cap";
  EXPECT_EQ(weapon->transform().parent(), &levels.currentDynamicObjects->transform());
  levels.Retry();
  EXPECT_FALSE(weapon);
  // The list is read again after the retry, so the enemy killed above must have a living
  // counterpart.
  for (const auto& enemy : levels.currentEnemies) EXPECT_FALSE(enemy->isDead);
}

class AttackZoneTest : public EnemyTest {
 protected:
  // The enemy comes first because the zone is found among its children. The hero starts at x 6,
  // outside the zone, so moving it to 1.5 later is a real entry.
  AttackZoneTest() {
    enemy = SpawnEnemy({0, 0, 0});
    zone = enemy->GetComponentInChildren<Characters::EnemyAttackZone>();
    hero = SpawnHero({6, 0, 0});
    Step();
  }
  // Puts the hero's body where it is and lets the physics see it.
  void PlaceHero(Vector3 position) {
    hero->transform().SetPosition(position);
    runtime().RunFor(0.1f);
  }

  // The amplitude of the main camera's shake.
  static float ShakeGain() {
    return Managers::CameraManager::Instance()->mainCamera->GetComponent<Engine::CameraNoise>()->amplitudeGain();
  }
  // Counts over the whole sound record of the test, not since a certain moment.
  int ShieldSounds() {
    const std::vector<std::string> sounds = Sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), "ShieldRepel"));
  }

  Enemy* enemy = nullptr;
  Characters::EnemyAttackZone* zone = nullptr;
  Characters::Hero* hero = nullptr;
};

TEST_F(AttackZoneTest, TheZoneFollowsTheHerosEntryAndExitAndIgnoresOtherTags) {
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->enemy.get(), enemy);
  Engine::GameObject* other = Toucher(*enemy, "Untagged");
  // Nearer to the enemy than the 1.5 at which the hero is noted, so it is the tag and not the
  // distance that keeps this box out.
  other->transform().SetPosition({0.9f, 0.6f, 0});
  runtime().RunFor(0.1f);
  EXPECT_FALSE(zone->HeroInAttackZone());
  PlaceHero({1.5f, 0, 0});
  EXPECT_TRUE(zone->HeroInAttackZone());
  EXPECT_FALSE(enemy->isDead) << "the zone is not the enemy's body";
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f) << "a harmless enemy's zone starts nothing";
  PlaceHero({6, 0, 0});
  EXPECT_FALSE(zone->HeroInAttackZone());
}

TEST_F(AttackZoneTest, AZoneEnteredWhileItsEnemyIsDeadStillNotesTheHero) {
  enemy->SetDead();
  runtime().RunFor(2.0f);
  PlaceHero({1.5f, 0, 0});
  EXPECT_TRUE(zone->HeroInAttackZone());
  EXPECT_FALSE(hero->isDead);
}

TEST_F(AttackZoneTest, ABatonBlowKillsALiveHeroInTheZoneOnceAndMissesOneOutsideIt) {
  PlaceHero({1.5f, 0, 0});
  // Called directly, so the judgement is tested without the timing of a strike.
  zone->JudgeBatonBlow(*hero);
  EXPECT_TRUE(hero->isDead);
  EXPECT_EQ(log().Count("Kill Hero"), 1);
  EXPECT_EQ(enemy->attackFloatingText->type, Korvo::FloatingTextType::Hit);
  zone->JudgeBatonBlow(*hero);
  EXPECT_EQ(log().Count("Kill Hero"), 1) << "a dead hero is not killed again";

  Characters::Hero* second = SpawnHero({6, 0, 0});
  runtime().RunFor(2.0f);
  // This moves the first, dead hero and not the second, which already stands at x 6. The zone had
  // noted the dead one at 1.5, and it has to leave before a blow at the second can count as a
  // miss.
  PlaceHero({6, 0, 0});
  zone->JudgeBatonBlow(*second);
  EXPECT_FALSE(second->isDead);
  EXPECT_EQ(log().Count("Miss"), 1);
  EXPECT_EQ(enemy->attackFloatingText->type, Korvo::FloatingTextType::Miss);
  EXPECT_TRUE(enemy->attackFloatingText->gameObject().activeSelf());
}

TEST_F(AttackZoneTest, AShieldPushLeavesADeadHeroAloneWhateverTheBearersState) {
  // State carries over between the rounds: the hero stays dead from the first one, and the guards
  // keep SetDead from being called twice.
  for (const bool bearerDead : {false, true}) {
    SCOPED_TRACE(bearerDead ? "bearer dead" : "bearer alive");
    if (bearerDead && !enemy->isDead) enemy->SetDead();
    if (!hero->isDead) hero->SetDead();
    // The bodies need to come to rest, because the position is later compared for exact equality.
    runtime().RunFor(2.0f);
    const std::size_t sounds = Sounds().size();
    const std::size_t haptics = Engine::Device::hapticsPlayed().size();
    const Vector3 at = hero->transform().position();
    zone->RepelHero(*hero, {1, 0, 0});
    runtime().RunFor(1.0f);
    EXPECT_EQ(Sounds().size(), sounds);
    EXPECT_EQ(Engine::Device::hapticsPlayed().size(), haptics);
    EXPECT_EQ(hero->transform().position(), at);
  }
}

TEST_F(AttackZoneTest, AShieldPushOnAStandingHeroDoesNothing) {
  zone->RepelHero(*hero, {1, 0, 0});
  Step();
  for (const std::string& clip : Sounds()) EXPECT_NE(clip, "ShieldRepel");
}

TEST_F(AttackZoneTest, AShieldPushThrowsAMovingHeroBackWithASoundABuzzAndAShake) {
  Block({2.5f, 2, 0}, {1, 6, 2});  // a wall between the bearer and the hero
  // A push acts on a hero in motion, as the standing case shows, so a move is started first and
  // given one step to get under way.
  hero->MoveFromGroundToGround({8, 0, 0}).Forget();
  Step();
  ASSERT_TRUE(hero->IsMoving());
  const std::size_t haptics = Engine::Device::hapticsPlayed().size();
  const float startX = hero->transform().position().x;
  zone->RepelHero(*hero, {-1, 0, 0});
  EXPECT_EQ(hero->GetMoveDirection(), Vector3(-1, 0, 0)) << "thrown back along the bearer's direction";
  ASSERT_EQ(Engine::Device::hapticsPlayed().size(), haptics + 1);
  EXPECT_EQ(Engine::Device::hapticsPlayed().back(), Engine::HapticPreset::LightImpact);
  EXPECT_FLOAT_EQ(ShakeGain(), 0.4f);
  // The runs bracket the 0.2 s: 11 frames of a sixtieth make about 0.183 s, and 2 more make about
  // 0.217 s.
  runtime().RunFor(11 / 60.0f);
  EXPECT_FLOAT_EQ(ShakeGain(), 0.4f);
  runtime().RunFor(2 / 60.0f);
  EXPECT_FLOAT_EQ(ShakeGain(), 0.0f) << "the shake lasts 0.2 s";
  EXPECT_EQ(ShieldSounds(), 1);
  runtime().RunFor(1.0f);
  // The wall stands at x 2.5 and the hero starts near 6, so a throw that reaches it covers well
  // over 2 units.
  EXPECT_LT(hero->transform().position().x, startX - 2.0f);
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Wall) << "on the wall behind it";
}

TEST_F(AttackZoneTest, ADeadBearersPushLetsALiveHeroCarryOnAlongItsOwnWay) {
  Block({10.5f, 2, 0}, {1, 6, 2});  // the wall the hero shoots at, away from the bearer
  enemy->SetDead();
  runtime().RunFor(2.0f);
  const Vector3 chest = hero->chest->position();
  // The target lies one unit along +x from the chest, which gives the shot its direction; the
  // flight then goes on to the wall.
  hero->Shoot(chest, chest + Vector3(1, 0, 0));
  runtime().RunFor(0.3f);
  ASSERT_TRUE(hero->IsMoving());
  ASSERT_GT(hero->transform().position().x, 6.0f) << "on its way";
  const std::size_t haptics = Engine::Device::hapticsPlayed().size();
  // The direction passed in is the opposite of the hero's own, so the next check can tell which of
  // them was used.
  zone->RepelHero(*hero, {-1, 0, 0});
  EXPECT_EQ(hero->GetMoveDirection(), Vector3(1, 0, 0));
  EXPECT_EQ(hero->CurrentAnimationState, "Repel By Shield") << "knocked on along its own way";
  runtime().RunFor(1.5f);
  EXPECT_EQ(ShieldSounds(), 0);
  EXPECT_EQ(Engine::Device::hapticsPlayed().size(), haptics);
  EXPECT_GT(hero->transform().position().x, 9.0f);
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Wall) << "on the wall it aimed at";
}

}  // namespace
