/*
 * Runs single characters in a small scene and checks animation changes, waits on clips, the
 * ragdoll switch, death and dismemberment. The tests share one pattern: spawn a figure, call one
 * method on it, let game time pass with Step or runtime().RunFor, then read the figure's public
 * fields. Tasks are started through Watch, which fills a TaskOutcome the test reads before and
 * after time passes. The dismemberment tests take the joints and their bone names before the blast
 * and compare them afterwards, since a cut joint can no longer be asked for its name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object_functions.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/rendering/particle_system.h"
#include "engine/tasks/cancellation_token_source.h"
#include "game/enemies/boss_enemy.h"
#include "game/managers/vfx_manager.h"
#include "game/characters/play_scene.h"

namespace {

using Characters::Character;
using Engine::Vector3;

class CharacterTest : public Testing::PlaySceneTest {};

// A case of the state-change table: what is done to the enemy, the state asked for, and the
// state recorded afterwards with whether the animator (re)started that state.
struct ChangeCase {
  const char* name;
  std::function<void(Characters::Enemy&)> prepare;
  std::string state;
  // The plain fields hold what ChangeAnimationState should leave behind, the duplicate ones what
  // ChangeAnimationStateAcceptDuplicate should. Each pair is a recorded state and a restart flag,
  // because asking for the current state again changes the flag but not the record.
  std::string recordedPlain;
  bool restartedPlain;
  std::string recordedDuplicate;
  bool restartedDuplicate;
};

std::vector<ChangeCase> ChangeCases() {
  auto nothing = [](Characters::Enemy&) {};
  // Each enemy is already in "Walk" when its row applies, so "Walk" in a recorded column of a
  // refused change means that nothing was overwritten. The "current" row is where the two methods
  // differ: asked for "Walk" again, the plain one lets the clip run on and the other starts it
  // over.
  return {
      {"current", nothing, "Walk", "Walk", false, "Walk", true},
      {"dead", [](Characters::Enemy& e) { e.isDead = true; }, "Idle", "Walk", false, "Walk", false},
      {"destroyed", [](Characters::Enemy& e) { Engine::Destroy(&e.gameObject()); }, "Idle", "Walk", false, "Walk", false},
      {"no animator", [](Characters::Enemy& e) { Engine::DestroyImmediate(e.Animator.get()); }, "Idle", "Walk", false,
       "Walk", false},
      {"missing clip", nothing, "Backflip", "Walk", false, "Walk", false},
      {"normal", nothing, "Idle", "Idle", true, "Idle", true},
  };
}

TEST_F(CharacterTest, StateChangesFollowTheTable) {
  for (const ChangeCase& c : ChangeCases()) {
    for (const bool duplicate : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (duplicate ? " (restarting)" : " (plain)"));
      Characters::Enemy* enemy = SpawnEnemy();
      // Held apart from the enemy, because the "no animator" row destroys the component and the
      // check below must still be able to ask whether it exists.
      Engine::Ref<Engine::Animator> animator = enemy->Animator;
      Step();  // the start step idles
      enemy->ChangeAnimationState("Walk", 0.25f);
      // Moves "Walk" off its first frame. The restart check reads a normalizedTime of zero as a
      // fresh start, which means something only if the time was above zero before the change.
      runtime().RunFor(0.2f);
      ASSERT_GT(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
      c.prepare(*enemy);
      if (duplicate)
        enemy->ChangeAnimationStateAcceptDuplicate(c.state, 0.25f);
      else
        enemy->ChangeAnimationState(c.state, 0.25f);
      // Evaluated before any further step, as one step would move a restarted clip past zero. The
      // leading test of animator stops the "no animator" row from reading a destroyed component.
      const bool restarted = animator && animator->currentStateName() == c.state &&
                             animator->GetCurrentAnimatorStateInfo().normalizedTime == 0.0f;
      EXPECT_EQ(enemy->CurrentAnimationState, duplicate ? c.recordedDuplicate : c.recordedPlain);
      EXPECT_EQ(restarted, duplicate ? c.restartedDuplicate : c.restartedPlain);
      Engine::Destroy(&enemy->gameObject());
      Step();
    }
  }
}

TEST_F(CharacterTest, ChangeAndWaitWaitsOneClipLengthOfGameTimeAtATenth) {
  Characters::Enemy* enemy = SpawnEnemy();
  Engine::Time::SetTimeScale(0.1f);
  // Both passes use the same enemy, so the order matters: the first leaves it in "Walk", which
  // makes the second a request for the state it already has. That request must wait a full clip
  // length too.
  for (const bool alreadyCurrent : {false, true}) {
    SCOPED_TRACE(alreadyCurrent ? "already current" : "new state");
    Testing::TaskOutcome outcome;
    Testing::Watch(enemy->ChangeAndWaitAnimationState("Walk", 0.25f), outcome).Forget();
    EXPECT_EQ(enemy->CurrentAnimationState, "Walk");
    // With the time scale at 0.1, 9.9 s give 0.99 s of game time and the next 0.2 s bring it to
    // 1.01 s. The two checks thus bracket a clip of about one second, and a wait on unscaled time
    // would be over long before the first.
    runtime().RunFor(9.9f, 0.1f);  // 0.99 s of game time
    EXPECT_FALSE(outcome.done);
    runtime().RunFor(0.2f, 0.1f);
    EXPECT_TRUE(outcome.done);
  }
}

TEST_F(CharacterTest, ChangeAndWaitWithoutAClipEndsAtOnceAndACancelEndsTheWaitAsCancelled) {
  Characters::Enemy* enemy = SpawnEnemy();
  Testing::TaskOutcome missing;
  Testing::Watch(enemy->ChangeAndWaitAnimationState("Backflip", 0.25f), missing).Forget();
  // Checked without a step in between: with no clip to wait for, the task has to be complete by
  // the time the call returns.
  EXPECT_TRUE(missing.done);
  EXPECT_EQ(enemy->CurrentAnimationState, "");

  Engine::CancellationTokenSource source;
  Testing::TaskOutcome cancelled;
  Testing::Watch(enemy->ChangeAndWaitAnimationState("Walk", source.Token(), 0.25f), cancelled).Forget();
  // Half a second falls inside the "Walk" clip of about one second, so the cancel meets a wait
  // still under way. The step after Cancel gives the waiting task a chance to notice it.
  runtime().RunFor(0.5f);
  source.Cancel();
  Step();
  EXPECT_TRUE(cancelled.cancelled);
  EXPECT_FALSE(cancelled.done);
}

TEST_F(CharacterTest, ADeadFigureIgnoresChangesButStillWaitsTheClip) {
  Characters::Enemy* enemy = SpawnEnemy();
  // The flag is set directly instead of through SetDead, so the enemy is dead for the animation
  // code while its ragdoll stays off.
  enemy->isDead = true;
  Testing::TaskOutcome outcome;
  Testing::Watch(enemy->ChangeAndWaitAnimationState("Walk", 0.25f), outcome).Forget();
  EXPECT_EQ(enemy->CurrentAnimationState, "");
  // Stops at 0.9 s and then at 1.1 s, on either side of the clip's end. A caller that awaits the
  // change is therefore held up for the same time whether or not the figure is dead.
  runtime().RunFor(0.9f);
  EXPECT_FALSE(outcome.done);
  runtime().RunFor(0.2f);
  EXPECT_TRUE(outcome.done);
}

// Whether every limb is loose (colliders on, bodies simulated) or held by the animation.
void ExpectLimbs(const Character& figure, bool loose) {
  // Fatal checks, so that the loop does not index a shorter collider list. In a helper they leave
  // just the helper, and the calling test carries on.
  ASSERT_EQ(figure.BodyParts.size(), 11u);
  ASSERT_EQ(figure.RagDollColliders.size(), figure.BodyParts.size());
  for (std::size_t i = 0; i < figure.BodyParts.size(); ++i) {
    EXPECT_EQ(figure.BodyParts[i]->character.get(), &figure);
    EXPECT_EQ(figure.RagDollColliders[i]->enabled(), loose);
    EXPECT_EQ(figure.RagDollRigidbodies[i]->isKinematic(), !loose);
  }
  // The animator and the main collider work the opposite way to the limbs: they are on while the
  // animation holds the figure and off while it is loose.
  EXPECT_EQ(figure.Animator->enabled(), !loose);
  EXPECT_EQ(figure.Collider->enabled(), !loose);
  EXPECT_EQ(figure.RagDollEnable, loose);
}

TEST_F(CharacterTest, TheRagdollSwitchMovesAnEnemysMainBodyAndLeavesTheHerosAlone) {
  Characters::Enemy* enemy = SpawnEnemy({3, 0, 0});
  Characters::Hero* hero = SpawnHero({-3, 0, 0});
  // Starts the hero's main body as simulated, so that a switch which made it kinematic would show
  // in the last check.
  hero->Rigidbody->SetIsKinematic(false);
  for (Character* figure : std::vector<Character*>{enemy, hero}) {
    SCOPED_TRACE(figure->name());
    ExpectLimbs(*figure, false);
    figure->EnableRagDoll();
    ExpectLimbs(*figure, true);
    figure->DisableRagDoll();
    ExpectLimbs(*figure, false);
  }
  enemy->EnableRagDoll();
  EXPECT_TRUE(enemy->Rigidbody->isKinematic());
  enemy->DisableRagDoll();
  EXPECT_FALSE(enemy->Rigidbody->isKinematic());
  hero->EnableRagDoll();
  EXPECT_FALSE(hero->Rigidbody->isKinematic()) << "the hero's main body keeps its setting";
}

TEST_F(CharacterTest, SetDeadReportsTheKillFirstThenGoesLimpBleedsAndSounds) {
  Characters::Enemy* enemy = SpawnEnemy({2, 1, 0});
  bool reported = false;
  // The probe runs inside SetDead, at the moment the line is logged, and so sees the state halfway
  // through: already marked dead, not yet limp. Checks made after SetDead returns could not tell
  // that order.
  auto probe = std::make_shared<Testing::LogProbe>([&](const std::string& line) {
    if (line != "Kill Enemy") return;
    reported = true;
    EXPECT_TRUE(enemy->isDead);
    EXPECT_FALSE(enemy->RagDollEnable);
  });
  Engine::Debug::AddSink(probe);
  enemy->SetDead();
  // Removed as soon as the call is over, because the probe's function refers to local variables of
  // this test.
  Engine::Debug::RemoveSink(probe);
  // Without this check a kill that was never logged would pass, as the expectations inside the
  // probe would not run.
  EXPECT_TRUE(reported);
  EXPECT_TRUE(enemy->RagDollEnable);
  const int dead = Engine::LayerMask::NameToLayer("Dead");
  for (const auto& part : enemy->BodyParts) EXPECT_EQ(part->gameObject().layer(), dead);
  const Managers::VfxManager* effects = Managers::VfxManager::Instance();
  const auto playing = effects->gameObject().GetComponentsInChildren<Engine::ParticleSystem>();
  // Compares positions exactly, which works because no step has run since SetDead and the chest
  // has not begun to fall.
  EXPECT_TRUE(std::any_of(playing.begin(), playing.end(), [&](const Engine::ParticleSystem* p) {
    return p->isPlaying() && p->transform().position() == enemy->chest->position();
  })) << "blood at the chest";

  Step();
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Kick"}) << "the death sound waits 0.025 s of game time";
  runtime().RunFor(0.3f);  // slowed: the enemy died on screen
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Kick", "Dead"}));
}

// A boss built on the plain enemy's rig.
struct TestBoss : Characters::BossEnemy {};

TEST_F(CharacterTest, ABossDiesWithoutTheDeathSound) {
  Engine::GameObject* body = Engine::GameObject::Create("Boss");
  body->SetActive(false);
  TestBoss* boss = body->AddComponent<TestBoss>();
  body->SetActive(true);
  boss->SetDead();
  runtime().RunFor(0.5f);
  EXPECT_TRUE(boss->isDead);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Kick"}) << "an enemy's kick, but no death sound";
}

// Collects engine references instead of plain pointers: a reference to a destroyed joint tests as
// false, which is how CutBones finds the cut ones.
std::vector<Engine::Ref<Engine::Joint>> Joints(const Character& figure) {
  std::vector<Engine::Ref<Engine::Joint>> joints;
  for (Engine::Joint* joint : figure.ragDollRig->GetComponentsInChildren<Engine::Joint>()) joints.emplace_back(joint);
  return joints;
}

std::vector<std::string> Bones(const std::vector<Engine::Ref<Engine::Joint>>& joints) {
  std::vector<std::string> bones;
  for (const auto& joint : joints) bones.push_back(joint->gameObject().name());
  return bones;
}

// Entry i of `bones` must name the bone of entry i of `joints`, both taken before the blast. With
// joints on A, B and C and the second one destroyed, the result is just B. The order of the joints
// is kept.
std::vector<std::string> CutBones(const std::vector<Engine::Ref<Engine::Joint>>& joints,
                                  const std::vector<std::string>& bones) {
  std::vector<std::string> cut;
  for (std::size_t i = 0; i < joints.size(); ++i)
    if (!joints[i]) cut.push_back(bones[i]);
  return cut;
}

// A blast of slot 3 over the hero's five named bones: each joint draws its own three names, so
// each named joint is cut about 3 times in 5 and how many are cut varies from blast to blast (one
// choice shared by all would cut exactly three every time). Joints of other bones stay.
TEST_F(CharacterTest, EachJointOfTheHeroDrawsItsOwnChoice) {
  const std::vector<std::string> names = SpawnHero()->BodyPartNames();
  ASSERT_EQ(names, (std::vector<std::string>{"tollquane_3D_rig:Shoulder_L", "tollquane_3D_rig:Shoulder_R",
                                             "tollquane_3D_rig:Head_M", "tollquane_3D_rig:Hip_L",
                                             "tollquane_3D_rig:Hip_R"}));
  constexpr int draws = 200;
  std::map<std::string, int> cutsByBone;
  std::map<std::size_t, int> drawsByCutCount;
  for (std::uint32_t seed = 1; seed <= draws; ++seed) {
    Characters::Hero* hero = SpawnHero();
    const auto joints = Joints(*hero);
    const auto bones = Bones(joints);
    ASSERT_EQ(joints.size(), 10u);
    // Seeded after the spawn and right before the blast, so random numbers used while spawning
    // cannot shift the draws, and each seed gives the same cuts on every run.
    Engine::Random::InitState(seed);
    hero->DismemberedBody(3);
    const std::vector<std::string> cut = CutBones(joints, bones);
    for (const std::string& bone : cut) ++cutsByBone[bone];
    ++drawsByCutCount[cut.size()];
    Engine::Destroy(&hero->gameObject());
    Step();
  }
  // Has to come before the loop below, whose lookups with [] would add an entry for a bone that
  // was not cut and so make the sizes match.
  EXPECT_EQ(cutsByBone.size(), names.size()) << "only the named joints are cut";
  // Three names drawn from five give 3/5 = 0.6 per joint. Over 200 blasts that is about 120 cuts
  // for each bone, and the margin of 0.12 accepts 96 to 144.
  for (const std::string& name : names) EXPECT_NEAR(cutsByBone[name] / double(draws), 0.6, 0.12) << name;
  // For five independent joints at 0.6, exactly three are cut in about 35% of blasts, four or five
  // in 34% and at most two in 32%. That is roughly 69, 67 and 63 of 200, against limits of below
  // 100, above 40 and above 40.
  EXPECT_LT(drawsByCutCount[3], draws / 2) << "three of five in about a third of the blasts";
  EXPECT_GT(drawsByCutCount[4] + drawsByCutCount[5], draws / 5);
  EXPECT_GT(drawsByCutCount[0] + drawsByCutCount[1] + drawsByCutCount[2], draws / 5);
}

// A plain enemy whose blasts may cut only three named bones.
struct ThreeLimbEnemy : Characters::Enemy {
  std::vector<std::string> BodyPartNames() const override {
    return {"tollquane_3D_rig:Head_M", "tollquane_3D_rig:Hip_L", "tollquane_3D_rig:Hip_R"};
  }
};

// Slot 3 equals the number of names and slot 5 exceeds it. Both must cut all three joints without
// chance playing a part, which is why no seed is set here.
TEST_F(CharacterTest, WithNoMoreNamesThanTheSlotEveryNamedJointIsCut) {
  for (const int slot : {3, 5}) {
    SCOPED_TRACE(slot);
    Characters::Enemy* original = SpawnEnemy();
    Engine::GameObject& body = original->gameObject();
    // The enemy component is exchanged while the object is inactive, so the new one has its rig
    // before the object becomes active again. The rig is copied before the original is destroyed,
    // and the original is gone before activation.
    body.SetActive(false);
    ThreeLimbEnemy* enemy = body.AddComponent<ThreeLimbEnemy>();
    enemy->ragDollRig = original->ragDollRig;
    Engine::DestroyImmediate(original);
    body.SetActive(true);
    const auto joints = Joints(*enemy);
    const auto bones = Bones(joints);
    enemy->DismemberedBody(slot);
    EXPECT_EQ(CutBones(joints, bones), (std::vector<std::string>{"tollquane_3D_rig:Head_M", "tollquane_3D_rig:Hip_L",
                                                                 "tollquane_3D_rig:Hip_R"}));
  }
}

TEST_F(CharacterTest, PushesReachOnlyLooseLimbs) {
  Characters::Enemy* enemy = SpawnEnemy();
  enemy->AddAffectToRagDollBody(15.0f, enemy->chest->position() + Vector3(-0.5f, 0, 0), 1.0f);
  Step();
  // The limbs are still held by the animation, so the push must leave their velocity at exactly
  // zero.
  for (const auto& body : enemy->RagDollRigidbodies) EXPECT_EQ(body->velocity(), Vector3());
  enemy->EnableRagDoll();
  // The blast is centred 0.5 to the left of the chest, so the push on the chest points towards
  // positive x.
  enemy->AddAffectToRagDollBody(15.0f, enemy->chest->position() + Vector3(-0.5f, 0, 0), 1.0f);
  runtime().RunFor(0.05f);
  EXPECT_GT(enemy->RagDollRigidbodies[1]->velocity().x, 0.0f) << "the chest flies away from the blast";
}

}  // namespace
