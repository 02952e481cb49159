/*
 * Drives a boss through its hits, countdown, facing and a collision with the hero, and reads the
 * results from the hit points, the bar images, the animation state and the sounds played. The
 * fixture builds the boss by hand from an enemy figure and a display prefab, and takes its
 * property once the boss is active. Time passes only through Step and RunGameTime, so a check
 * right after a call sees what that call did at once, and a check after a run sees what its
 * routines did. Loops that wait for an event have a step limit, so a missing event fails a check
 * instead of hanging.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/data/resources.h"
#include "engine/math/quaternion.h"
#include "game/enemies/boss_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/managers/character_manager.h"
#include "game/ui/boss/boss_hp.h"

namespace {

using Characters::BossEnemy;
using Engine::Vector3;

// A plain boss on the enemy figure with the boss display, at the origin facing +x, and a hero.
class BossEnemyTest : public Testing::EnemyKindsTest {
 protected:
  BossEnemyTest() {
    Engine::GameObject* holder = Engine::GameObject::Create("Holder", &levelCopy->transform());
    // The holder stays inactive while the figure is put together, so the boss already has its
    // display, chest and ragdoll rig when activation reaches it. The order matters: activating
    // first would start a boss whose references are still unset.
    holder->SetActive(false);
    Engine::GameObject* figure = Engine::Instantiate(
        Engine::Resources::Load<Engine::GameObject>("Prefabs/Characters/EnemyFigure"), {0, 0, 0},
        Engine::Quaternion::identity(), &holder->transform());
    Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Characters/BossHud"), &figure->transform());
    boss = figure->AddComponent<BossEnemy>();
    boss->chest = Engine::Ref<Engine::Transform>(figure->transform().Find("tollquane_3D_rig:Root_M/tollquane_3D_rig:Chest_M"));
    boss->ragDollRig = Engine::Ref<Engine::GameObject>(&figure->transform().Find("tollquane_3D_rig:Root_M")->gameObject());
    holder->SetActive(true);
    property = boss->GetBossProperty();
    // The hurt and death lists get one clip each, and the two differ, so counting by clip name
    // tells which of the two cries was played and how often.
    property->hurtSfx = {Engine::Resources::Load<Engine::AudioClip>("Sounds/Sfx/HulkRoar")};
    property->dieSfx = {Engine::Resources::Load<Engine::AudioClip>("Sounds/Sfx/Laugh")};
    // At x -6 the hero is behind a boss that faces +x, which is why the hits in the first test
    // expect the reaction from behind.
    hero = PlaceHero({-6, 0, 0});
    Step();
  }
  // Counts exact name matches over the whole list of sounds, so the expected numbers are running
  // totals and not the sounds since the last call.
  int Played(const std::string& clip) {
    int count = 0;
    for (const std::string& played : Sounds()) count += played == clip;
    return count;
  }
  float Segment(int i) const {
    return property->bossHp->bossHpItems[static_cast<std::size_t>(i)]->GetComponent<Engine::Image>()->fillAmount();
  }

  BossEnemy* boss = nullptr;
  Characters::EnemyProperties::BossProperty* property = nullptr;
  Characters::Hero* hero = nullptr;
};

TEST_F(BossEnemyTest, EachHitDrainsOneSegmentAndTheThirdKillsOnceHidingTheBars) {
  ASSERT_NE(property, nullptr);
  ASSERT_EQ(property->CurrentHp(), 3);
  // The countdown is half full when the first hit lands, so the zero checked after that hit shows
  // that the hit cleared it and not that it never ran.
  property->RunCountDown(1.0f);
  RunGameTime(0.5f);
  for (int hit = 1; hit <= 3; ++hit) {
    SCOPED_TRACE(hit);
    boss->AddDamage();
    EXPECT_EQ(property->CurrentHp(), 3 - hit);
    EXPECT_FLOAT_EQ(property->countDownImage->fillAmount(), 0.0f) << "the countdown stops and shows empty";
    // The hit points change at once, but the segments are read after 0.2 s, by when the drain has
    // ended. They empty from index 0 upwards: after hit 1 they read 0, 1, 1 and after hit 2 they
    // read 0, 0, 1.
    RunGameTime(0.2f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(Segment(i), i < hit ? 0.0f : 1.0f) << "segment " << i;
    // The third hit kills and plays the death clip instead, so the hurt count goes 1, 2, 2.
    EXPECT_EQ(Played("HulkRoar"), hit < 3 ? hit : 2) << "the hurt cry on a hit that does not kill";
    EXPECT_EQ(boss->isDead, hit == 3);
    if (hit < 3) {
      EXPECT_EQ(boss->CurrentAnimationState, "Hit Behind") << "the hero stands behind it";
    }
  }
  EXPECT_FALSE(property->gameObject().activeSelf()) << "the health and countdown bars are hidden";
  EXPECT_EQ(Played("Laugh"), 1);
  EXPECT_EQ(Managers::CharacterManager::Instance()->deadEnemiesCount, 1);
  // A fourth hit must leave the hit points at 0 rather than -1, and must not repeat the death cry
  // or count the same enemy twice.
  boss->AddDamage();
  RunGameTime(0.2f);
  EXPECT_EQ(property->CurrentHp(), 0) << "a hit at no hit points changes nothing";
  EXPECT_EQ(Played("Laugh"), 1);
  EXPECT_EQ(Managers::CharacterManager::Instance()->deadEnemiesCount, 1);
}

TEST_F(BossEnemyTest, TheCountdownFillsOverItsTimeAResetBlinksAndACancelStopsIt) {
  property->RunCountDown(1.0f);
  RunGameTime(0.5f);
  EXPECT_NEAR(property->countDownImage->fillAmount(), 0.5f, 0.03f);
  // The reset changes the shown value but not the elapsed time. After 0.5 s plus another 0.25 s of
  // a one-second countdown the bar reads 0.75, not 0.25.
  property->ResetCountDown();
  EXPECT_FLOAT_EQ(property->countDownImage->fillAmount(), 0.0f);
  RunGameTime(0.25f);
  EXPECT_NEAR(property->countDownImage->fillAmount(), 0.75f, 0.03f) << "the running fill goes on";
  RunGameTime(0.3f);
  EXPECT_FLOAT_EQ(property->countDownImage->fillAmount(), 1.0f) << "full when the strike comes";
  property->RunCountDown(1.0f);
  RunGameTime(0.3f);
  // Cancelled at 0.3 s, the bar has to be empty and stay so. A fill that still ran would show
  // about 0.8 after the next half second.
  property->CancelActions();
  RunGameTime(0.5f);
  EXPECT_FLOAT_EQ(property->countDownImage->fillAmount(), 0.0f);
}

TEST_F(BossEnemyTest, TheHitReactionFacesTheHeroByItsSideAndTheBossesFacing) {
  struct Case {
    float heroX;
    bool flip;
    const char* state;
  };
  // The side comes from the sign of the hero's x against the facing: x 3 is in front of an
  // unflipped boss and behind a flipped one. At x 0 there is no side, and both facings give the
  // front reaction.
  const Case cases[] = {{3, false, "Hit Front"}, {-3, false, "Hit Behind"}, {3, true, "Hit Behind"},
                        {-3, true, "Hit Front"}, {0, false, "Hit Front"},   {0, true, "Hit Front"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.heroX) + (c.flip ? " flipped" : ""));
    hero->transform().SetPosition({c.heroX, 3, 0});
    boss->isFlip = c.flip;
    // The returned task is let go, and the state is read before any step, so Hit has to set the
    // animation before it first waits.
    boss->Hit().Forget();
    EXPECT_EQ(boss->CurrentAnimationState, c.state);
    RunGameTime(1.0f);
    EXPECT_EQ(boss->CurrentAnimationState, "Idle") << "idle once the clip has run";
  }
}

TEST_F(BossEnemyTest, FlipTurnsOnlyTheVisibleModel) {
  Engine::GameObject* model = Engine::GameObject::Create("Model", &boss->transform());
  property->mainModel = Engine::Ref<Engine::Transform>(&model->transform());
  boss->Flip(true);
  EXPECT_TRUE(boss->isFlip);
  Step();
  EXPECT_TRUE(model->transform().rotation() == Engine::Quaternion::identity()) << "no facings: the flag alone";
  // Index 0 is the unflipped facing and index 1 the flipped one. While the list is empty, Flip has
  // no rotation to apply and just stores the flag.
  boss->faceRotations = {{0, 90, 0}, {0, -90, 0}};
  boss->Flip(true);
  Step();
  // The dot product of two unit quaternions is near 1 when the rotations match, which leaves room
  // for rounding that an exact comparison would not.
  EXPECT_GT(Engine::Quaternion::Dot(model->transform().rotation(), Engine::Quaternion::Euler(0, -90, 0)), 0.9999f);
  EXPECT_TRUE(boss->transform().rotation() == Engine::Quaternion::identity());
  boss->Flip(false);
  Step();
  EXPECT_GT(Engine::Quaternion::Dot(model->transform().rotation(), Engine::Quaternion::Euler(0, 90, 0)), 0.9999f);
}

TEST_F(BossEnemyTest, AHeroFlyingIntoTheBossCostsItAHitPointAndIsThrownBackTheWayItCame) {
  // The wall lies beyond the boss on the hero's path along +x, so a flight that missed the boss
  // would end there.
  Block({8, 2, 0}, {1, 6, 2});
  const Vector3 chest = hero->chest->position();
  hero->Shoot(chest, chest + Vector3(1, 0, 0));
  for (int i = 0; i < 240 && property->CurrentHp() == 3; ++i) Step();
  EXPECT_EQ(property->CurrentHp(), 2);
  EXPECT_FALSE(hero->isDead);
  EXPECT_LT(hero->GetMoveDirection().x, 0.0f) << "bounced back opposite to its flight";
  EXPECT_FALSE(boss->isDead);
}

}  // namespace
