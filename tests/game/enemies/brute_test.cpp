/*
 * Checks how a brute takes touches: two stagger it, the third kills it, and a patrol stops and
 * starts again around the staggers. Touches come in two ways, from the real hero in flight, which
 * also shows the bounce, or from a bare box tagged as the player, which leaves the hero out of it.
 * HitCount runs downwards, so it tells the hits left. Collisions need physics steps to be noticed,
 * so the helpers step the scene after placing things.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object_functions.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/hulk_enemy.h"
#include "game/enemies/kinds_scene.h"
#include "game/managers/character_manager.h"

namespace {

using Characters::HulkEnemy;
using Engine::Vector3;

// A brute at the origin, walls at x -8 and 8 for the hero's flights, and a hero at x -5.
class BruteTest : public Testing::EnemyKindsTest {
 protected:
  BruteTest() {
    // Each block is 1 wide and centred at 8.5 or -8.5, which puts the inner faces at 8 and -8.
    Block({8.5f, 2, 0}, {1, 6, 2});
    Block({-8.5f, 2, 0}, {1, 6, 2});
    brute = SpawnKind<HulkEnemy>("HulkEnemy", {0, 0, 0});
    hero = PlaceHero({-5, 0, 0});
    Step();
  }
  // A "Player" box without a hero put into the brute's chest for a moment.
  void Touch() {
    Engine::GameObject* toucher = Engine::GameObject::Create("Toucher");
    toucher->SetTag("Player");
    toucher->transform().SetPosition(brute->chest->position() + Vector3(0.3f, 0, 0));
    toucher->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    Engine::Rigidbody* body = toucher->AddComponent<Engine::Rigidbody>();
    // Without gravity the box stays in the chest for the steps that report the contact. It is
    // destroyed afterwards, and the last step lets the removal take effect, so a later call makes
    // a new touch.
    body->SetUseGravity(false);
    toucher->AddComponent<Engine::BoxCollider>();
    Step();
    Step();
    Engine::Destroy(toucher);
    Step();
  }
  // The hero sets off along +x from where it clings and the brute is put against it on its way.
  void FlyIntoBrute() {
    const Vector3 chest = hero->chest->position();
    hero->Shoot(chest, chest + Vector3(1, 0, 0));
    Step();
    Step();
    const int before = brute->HitCount();
    // The brute is moved to 0.3 ahead of the hero once the flight is under way, so the contact
    // comes soon and from the -x side, wherever the hero set off. The loop then ends at the first
    // change of the count, which keeps the bounce fresh for the caller's checks.
    brute->transform().SetPosition({hero->transform().position().x + 0.3f, 0, 0});
    for (int i = 0; i < 30 && brute->HitCount() == before; ++i) Step();
  }

  HulkEnemy* brute = nullptr;
  Characters::Hero* hero = nullptr;
};

TEST_F(BruteTest, TwoTouchesStaggerAndBounceTheHeroBackAndTheThirdKills) {
  for (int touch = 1; touch <= 3; ++touch) {
    SCOPED_TRACE(touch);
    if (touch < 3)
      FlyIntoBrute();
    else
      Touch();
    ASSERT_EQ(brute->HitCount(), 3 - touch);
    EXPECT_EQ(brute->isDead, touch == 3);
    if (touch < 3) {
      EXPECT_EQ(brute->CurrentAnimationState, "Hit Behind") << "the hero comes from behind its facing";
      EXPECT_LT(hero->GetMoveDirection().x, 0.0f) << "bounced back the way it came";
      // The wait lets the stagger pass and brings the hero back to the wall at x -8, from where
      // the next round can shoot it along +x again.
      RunGameTime(2.5f);
      EXPECT_LT(hero->transform().position().x, -6.0f) << "back on the wall behind";
    }
  }
  EXPECT_FALSE(hero->isDead);
  EXPECT_EQ(Managers::CharacterManager::Instance()->deadEnemiesCount, 1);
  // Time goes on after the death so that a stagger routine still pending would get its chance to
  // run. The body must stay kinematic through it.
  RunGameTime(2.0f);
  EXPECT_TRUE(brute->Rigidbody->isKinematic()) << "the stagger's end does not wake a dead brute's body";
}

TEST_F(BruteTest, TheStaggerFacesTheTouchByItsOwnFacing) {
  struct Case {
    bool flip;
    float side;
    const char* state;
  };
  // The hero stays on the -x side throughout. The first case expects the front reaction for a
  // touch from +x, so the side has to come from the toucher and not from where the hero is.
  for (const Case& c : {Case{false, 1, "Hit Front"}, Case{true, 1, "Hit Behind"}, Case{true, -1, "Hit Front"}}) {
    SCOPED_TRACE(std::string(c.state) + (c.flip ? " flipped" : ""));
    // Each case gets a fresh brute, because a touch uses up a hit and the check expects exactly 2
    // left. The old one is destroyed so that the box cannot touch both.
    HulkEnemy* other = SpawnKind<HulkEnemy>("HulkEnemy", {0, 0, 0});
    Engine::Destroy(&brute->gameObject());
    brute = other;
    Step();
    brute->Flip(c.flip);
    Engine::GameObject* toucher = Engine::GameObject::Create("Toucher");
    toucher->SetTag("Player");
    toucher->transform().SetPosition(brute->chest->position() + Vector3(0.3f * c.side, 0, 0));
    toucher->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    toucher->AddComponent<Engine::Rigidbody>()->SetUseGravity(false);
    toucher->AddComponent<Engine::BoxCollider>();
    Step();
    Step();
    EXPECT_EQ(brute->HitCount(), 2);
    EXPECT_EQ(brute->CurrentAnimationState, c.state);
    Engine::Destroy(toucher);
    RunGameTime(2.0f);
  }
}

TEST_F(BruteTest, ATouchDuringAStaggerLeavesOnePatrolThatTheNextStopStops) {
  brute->movingPositions = {{0, 0, 0}, {4, 0, 0}};
  brute->speed = 2.0f;
  brute->CheckToMove();
  // The first leg goes from 0 to 4 at speed 2, and the check after this run makes sure that the
  // touch interrupts a walk and not a pause.
  RunGameTime(2.5f);
  ASSERT_GT(brute->transform().position().x, 0.5f) << "walking the first leg out";
  Touch();
  const float stoppedAt = brute->transform().position().x;
  RunGameTime(0.2f);
  EXPECT_NEAR(brute->transform().position().x, stoppedAt, 1e-3f) << "stopped where the walk was";
  // This second touch comes about 0.2 s after the first, while the first stagger still runs. Two
  // staggers that each restarted the patrol would leave two walks running.
  Touch();
  RunGameTime(0.5f + 1.0f + 2.5f);
  EXPECT_NE(brute->transform().position().x, stoppedAt) << "walking again after its pauses";
  // One cancel has to be enough. If a second patrol had been started, it would go on moving the
  // brute during the next 6 s, which is long enough to outlast its pauses.
  brute->CancelAttack();
  const float at = brute->transform().position().x;
  RunGameTime(6.0f);
  EXPECT_NEAR(brute->transform().position().x, at, 1e-3f) << "no patrol left running";
  EXPECT_EQ(brute->HitCount(), 1);
}

}  // namespace
