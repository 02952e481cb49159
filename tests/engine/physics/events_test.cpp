/*
 * Checks which enter and exit callbacks a pair of colliders gives its objects, and in which fixed
 * step. Objects carry an EventLog that writes callbacks as strings into the fixture's one journal.
 * A test changes something, runs the physics, then takes the journal, which also empties it, so an
 * expectation covers just the events since the last take. The lists are compared in order, so the
 * tests also fix which side hears first. Tables of cases repeat one scenario with other body
 * kinds, pair rules, speeds or time settings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/physics_world.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::AddBox;
using Testing::AddSphere;
using Testing::BodyKind;
using Testing::EventLog;
using Testing::MakeObject;

// Shared base of the tests here. The logs on several objects write to the same journal, so its
// order is the order in which callbacks ran across objects, not per object.
class PhysicsEventTest : public Testing::EngineTest {
 protected:
  std::vector<std::string> journal;
  // Hands over the strings and leaves an empty vector in the same member, so the logs attached
  // earlier go on writing to it.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  // Returns the object it was given, so it can wrap MakeObject inside a call to AddBox or
  // AddSphere. An object not passed through here gets its callbacks unseen by the journal.
  GameObject* Logged(GameObject* go) {
    go->AddComponent<EventLog>(journal);
    return go;
  }
  // Reads the fixed step at each call, so a frame is as long as one physics step as long as the
  // time scale is 1.
  void FixedStep() { Step(Engine::Time::fixedDeltaTime()); }
};

// One row of the pair table: a is a unit box that stays at the origin, b a sphere on layer 9 that
// is moved in and out.
struct PairCase {
  const char* label;
  BodyKind aKind;
  bool aTrigger;
  BodyKind bKind;
  bool bTrigger;
  bool layersCollide;
  const char* reported;  // "Trigger", "Collision" or "" for nothing
};

class PairTable : public PhysicsEventTest, public ::testing::WithParamInterface<PairCase> {};

// The box reaches x 0.5. The sphere of radius 0.5 starts at x 3, leaving a gap of 2, then goes to
// 0.8, where it spans 0.3 to 1.3 and overlaps by 0.2, and at last to y 5, clear of the box.
TEST_P(PairTable, ReportsEnterAndExitForThePairsThatCount) {
  const PairCase& c = GetParam();
  GameObject* a = Logged(MakeObject("a", {0, 0, 0}, c.aKind));
  AddBox(a, {1, 1, 1}, c.aTrigger);
  GameObject* b = Logged(MakeObject("b", {3, 0, 0}, c.bKind));
  b->SetLayer(9);
  AddSphere(b, 0.5f, c.bTrigger);
  // Set before the first step, so the pair is masked from the start and no exit can come from the
  // rule itself changing.
  if (!c.layersCollide) Engine::Physics::IgnoreLayerCollision(0, 9);
  FixedStep();
  EXPECT_TRUE(Take().empty());

  b->transform().SetPosition({0.8f, 0, 0});
  FixedStep();
  const std::string kind = c.reported;
  if (kind.empty()) {
    EXPECT_TRUE(Take().empty());
  } else {
    // The side created first is told first, and each side is given the other one's collider.
    EXPECT_THAT(Take(), ElementsAre("a.On" + kind + "Enter(b)", "b.On" + kind + "Enter(a)"));
  }
  FixedStep();
  EXPECT_TRUE(Take().empty()) << "staying inside reports nothing more";

  b->transform().SetPosition({0, 5, 0});
  FixedStep();
  if (kind.empty()) {
    EXPECT_TRUE(Take().empty());
  } else {
    EXPECT_THAT(Take(), ElementsAre("a.On" + kind + "Exit(b)", "b.On" + kind + "Exit(a)"));
  }
}

// One trigger in a pair is enough to make it "Trigger", and two solids give "Collision" even if
// neither is dynamic. Two static colliders report nothing, triggers or not. The labels become test
// names, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTable,
    ::testing::Values(PairCase{"kinematic_trigger_vs_static", BodyKind::Static, false, BodyKind::Kinematic, true, true,
                               "Trigger"},
                      PairCase{"kinematic_vs_kinematic_solid", BodyKind::Kinematic, false, BodyKind::Kinematic, false,
                               true, "Collision"},
                      PairCase{"kinematic_solid_vs_static", BodyKind::Static, false, BodyKind::Kinematic, false, true,
                               "Collision"},
                      PairCase{"two_triggers", BodyKind::Static, true, BodyKind::Kinematic, true, true, "Trigger"},
                      PairCase{"static_vs_static", BodyKind::Static, false, BodyKind::Static, false, true, ""},
                      PairCase{"static_triggers", BodyKind::Static, true, BodyKind::Static, true, true, ""},
                      PairCase{"masked_layers", BodyKind::Static, true, BodyKind::Kinematic, false, false, ""},
                      PairCase{"dynamic_trigger_vs_static", BodyKind::Static, false, BodyKind::Dynamic, true, true,
                               "Trigger"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PhysicsEventTest, EventsReachTheBodysObjectToo) {
  GameObject* hero = Logged(MakeObject("hero", {0, 0, 0}, BodyKind::Kinematic));
  // The collider sits on hand while the body is on its parent hero. Both hear of the wall, but the
  // wall is told once, and of the collider's object, not the body's.
  GameObject* hand = Logged(MakeObject("hand", {0, 0, 0}, BodyKind::Static, &hero->transform()));
  AddSphere(hand, 0.5f, true);
  AddBox(Logged(MakeObject("wall", {0.5f, 0, 0})), {1, 1, 1});
  FixedStep();
  EXPECT_THAT(Take(), ElementsAre("hand.OnTriggerEnter(wall)", "hero.OnTriggerEnter(wall)", "wall.OnTriggerEnter(hand)"));
}

// All three shapes overlap, so undisturbed the step would give six enters: two each for (zone,
// first), (zone, second) and (first, second). Turning off first during the very first callback
// leaves three.
TEST_F(PhysicsEventTest, ACallbackThatDisablesTheOtherColliderDropsItsQueuedEvents) {
  GameObject* zone = Logged(MakeObject("zone", {0, 0, 0}));
  AddBox(zone, {4, 4, 4}, true);
  GameObject* first = Logged(MakeObject("first", {0, 0, 0}, BodyKind::Kinematic));
  Engine::SphereCollider* firstCollider = AddSphere(first, 0.5f);
  GameObject* second = Logged(MakeObject("second", {0.5f, 0, 0}, BodyKind::Kinematic));
  AddSphere(second, 0.5f);
  // The zone turns off the first collider it meets.
  EventLog* zoneLog = zone->GetComponent<EventLog>();
  zoneLog->onTriggerEnter = [zoneLog](Engine::Collider& other) {
    other.SetEnabled(false);
    // Without this the hook would run again for second and turn that collider off too.
    zoneLog->onTriggerEnter = nullptr;
  };
  FixedStep();
  // first's own side of (zone, first) and the whole (first, second) pair are dropped.
  EXPECT_THAT(Take(), ElementsAre("zone.OnTriggerEnter(first)", "zone.OnTriggerEnter(second)",
                                  "second.OnTriggerEnter(zone)"));
  FixedStep();
  EXPECT_TRUE(Take().empty()) << "disabling sends no exit";

  firstCollider->SetEnabled(true);
  FixedStep();
  // The enabled collider enters both its pairs anew. The (zone, second) pair lasted all along and
  // stays silent.
  EXPECT_THAT(Take(), ElementsAre("zone.OnTriggerEnter(first)", "first.OnTriggerEnter(zone)",
                                  "first.OnCollisionEnter(second)", "second.OnCollisionEnter(first)"));
}

TEST_F(PhysicsEventTest, DeactivatingOrDestroyingSendsNoExitAndReactivatingEntersAgain) {
  AddBox(Logged(MakeObject("zone", {0, 0, 0})), {4, 4, 4}, true);
  GameObject* mover = Logged(MakeObject("mover", {0, 0, 0}, BodyKind::Kinematic));
  AddSphere(mover, 0.5f);
  FixedStep();
  EXPECT_EQ(Take().size(), 2u);
  // The mover is inside the zone here, so an exit would show if deactivating counted as leaving.
  // The pair is forgotten instead, which is why the same overlap enters again below.
  mover->SetActive(false);
  FixedStep();
  EXPECT_TRUE(Take().empty());
  mover->SetActive(true);
  FixedStep();
  EXPECT_THAT(Take(), ElementsAre("zone.OnTriggerEnter(mover)", "mover.OnTriggerEnter(zone)"));
  Engine::Destroy(mover);
  FixedStep();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsEventTest, AColliderThatGrowsIntoAnOverlapEnters) {
  AddBox(Logged(MakeObject("zone", {0, 0, 0})), {1, 1, 1}, true);
  Engine::SphereCollider* ball = AddSphere(Logged(MakeObject("ball", {2, 0, 0}, BodyKind::Kinematic)), 0.5f);
  FixedStep();
  EXPECT_TRUE(Take().empty());
  // The ball's near side moves from x 1.5 to 0.4, past the box's face at 0.5, though neither
  // object has moved.
  ball->SetRadius(1.6f);
  FixedStep();
  EXPECT_THAT(Take(), ElementsAre("zone.OnTriggerEnter(ball)", "ball.OnTriggerEnter(zone)"));
}

// Colliders carried by one moving root keep their pairs as they were, but a change of shape
// settings or of the root's scale between two of them is seen in the step it happens.
TEST_F(PhysicsEventTest, CollidersMovedTogetherByTheirRootFollowChangesBetweenThem) {
  GameObject* figure = MakeObject("figure", {0, 0, 0});
  AddSphere(Logged(MakeObject("a", {0, 0, 0}, BodyKind::Kinematic, &figure->transform())), 0.5f);
  Engine::SphereCollider* b =
      AddSphere(Logged(MakeObject("b", {0, 1.5f, 0}, BodyKind::Kinematic, &figure->transform())), 0.5f, true);
  float x = 0.0f;
  // Moves the root 0.1 further on each call, so both spheres shift by the same amount, and returns
  // that step's events.
  const auto carried = [&] {
    x += 0.1f;
    figure->transform().SetPosition({x, 0, 0});
    FixedStep();
    return Take();
  };
  // Its events are not taken here: the first carried() below returns them too, so it also proves
  // that nothing entered at the start.
  FixedStep();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(carried().empty()) << "apart, carried along together";
  // The centres are 1.5 apart. Radii of 0.5 and 0.5 leave a gap of 0.5, while 0.5 and 1.2 make 1.7
  // and overlap.
  b->SetRadius(1.2f);
  EXPECT_THAT(carried(), ElementsAre("a.OnTriggerEnter(b)", "b.OnTriggerEnter(a)"));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(carried().empty()) << "touching, carried along together";
  b->SetRadius(0.5f);
  EXPECT_THAT(carried(), ElementsAre("a.OnTriggerExit(b)", "b.OnTriggerExit(a)"));
  EXPECT_TRUE(carried().empty());
  // Wider, the spheres grow while the gap between them (upright) stays.
  figure->transform().SetLocalScale({2, 1, 1});
  // With radii that follow the widest axis, 0.5 becomes 1 for each sphere, and their sum of 2
  // exceeds the 1.5 between the centres.
  EXPECT_THAT(carried(), ElementsAre("a.OnTriggerEnter(b)", "b.OnTriggerEnter(a)"));
  EXPECT_TRUE(carried().empty());
}

// Pairs of colliders that do not move are not tested again, unless what the pair rules read
// changed: a still touching pair follows a change of the rules in the step it happens.
struct RuleChange {
  const char* label;
  // A plain function pointer, so the lambdas in the table cannot capture; they get all they need
  // from the two objects.
  void (*change)(GameObject& a, GameObject& b);
  // What the step right after the change must report, in order; the step after that must report
  // nothing.
  std::vector<std::string> reported;
};

class StillPair : public PhysicsEventTest, public ::testing::WithParamInterface<RuleChange> {};

TEST_P(StillPair, FollowsAChangeOfThePairRulesWithoutAMove) {
  GameObject* a = Logged(MakeObject("a", {0, 0, 0}, BodyKind::Kinematic));
  AddBox(a, {1, 1, 1});
  GameObject* b = Logged(MakeObject("b", {0.8f, 0, 0}, BodyKind::Kinematic));
  AddSphere(b, 0.5f);
  FixedStep();
  EXPECT_THAT(Take(), ElementsAre("a.OnCollisionEnter(b)", "b.OnCollisionEnter(a)"));
  // Long enough for both to count as still.
  for (int i = 0; i < 8; ++i) FixedStep();
  EXPECT_TRUE(Take().empty());
  // Neither object is moved, so the events below can come from the changed rule alone.
  GetParam().change(*a, *b);
  FixedStep();
  EXPECT_THAT(Take(), ElementsAreArray(GetParam().reported));
  FixedStep();
  EXPECT_TRUE(Take().empty());
}

const std::vector<std::string> kBothExit{"a.OnCollisionExit(b)", "b.OnCollisionExit(a)"};

// Both objects begin on the same layer, so the first row makes layer 0 ignore itself. Turning
// solid into trigger is no plain exit: the collision ends for both sides before the trigger enter
// is told, all in one step.
INSTANTIATE_TEST_SUITE_P(
    Rules, StillPair,
    ::testing::Values(
        RuleChange{"layers_stop_colliding",
                   [](GameObject&, GameObject&) { Engine::Physics::IgnoreLayerCollision(0, 0); }, kBothExit},
        RuleChange{"moved_to_an_ignored_layer",
                   [](GameObject&, GameObject& b) {
                     Engine::Physics::IgnoreLayerCollision(0, 9);
                     b.SetLayer(9);
                   },
                   kBothExit},
        RuleChange{"linked_by_a_joint",
                   [](GameObject& a, GameObject& b) {
                     a.AddComponent<Engine::CharacterJoint>()->SetConnectedBody(b.GetComponent<Engine::Rigidbody>());
                   },
                   kBothExit},
        RuleChange{"turned_into_a_trigger",
                   [](GameObject&, GameObject& b) { b.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true); },
                   {"a.OnCollisionExit(b)", "b.OnCollisionExit(a)", "a.OnTriggerEnter(b)", "b.OnTriggerEnter(a)"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Pairs creeping together over many steps: a pair kept apart without a test enters in the very
// step it first touches, and two colliders moving together never do.
struct Creep {
  const char* label;
  float ballStep;  // the ball's move along x each step (it starts 1 from the box)
  float boxStep;
  BodyKind boxKind;
  bool trigger;
  int enterStep;  // 0: never within kCreepSteps
};

constexpr int kCreepSteps = 400;

class CreepingPair : public PhysicsEventTest, public ::testing::WithParamInterface<Creep> {};

// The ball's near side starts at x 1.5 and the box's face at 0.5, a gap of 1. Closing 0.003 a step
// takes 333.3 steps, so step 333 leaves 0.001 and step 334 is the first to touch. The limit of 400
// steps would close 1.2, enough for each pair that closes at all.
TEST_P(CreepingPair, EntersInTheStepItFirstTouches) {
  const Creep& c = GetParam();
  GameObject* box = Logged(MakeObject("box", {0, 0, 0}, c.boxKind));
  AddBox(box, {1, 1, 1}, c.trigger);
  GameObject* ball = Logged(MakeObject("ball", {2, 0, 0}, BodyKind::Kinematic));
  AddSphere(ball, 0.5f);
  int entered = 0;
  for (int i = 1; i <= kCreepSteps && entered == 0; ++i) {
    // Worked out from the start position each time, since adding a tiny step hundreds of times
    // would pile up rounding and could shift the step of entry.
    ball->transform().SetPosition({2.0f + c.ballStep * static_cast<float>(i), 0, 0});
    box->transform().SetPosition({c.boxStep * static_cast<float>(i), 0, 0});
    FixedStep();
    if (!Take().empty()) entered = i;
  }
  EXPECT_EQ(entered, c.enterStep);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CreepingPair,
    ::testing::Values(Creep{"into_a_still_box", -0.003f, 0.0f, BodyKind::Static, false, 334},
                      Creep{"into_a_still_trigger", -0.003f, 0.0f, BodyKind::Static, true, 334},
                      Creep{"closing_from_both_sides", -0.0015f, 0.0015f, BodyKind::Kinematic, false, 334},
                      Creep{"moving_together", -0.003f, -0.003f, BodyKind::Kinematic, false, 0},
                      Creep{"a_still_box_moved_from_code", 0.0f, 0.003f, BodyKind::Static, false, 334}),
    [](const auto& info) { return std::string(info.param.label); });

// Jointed bodies do not touch while any joint links them: two joints between the same two bodies
// keep them apart until the last of them goes.
TEST_F(PhysicsEventTest, BodiesLinkedByTwoJointsTouchOnlyOnceBothAreGone) {
  GameObject* a = Logged(MakeObject("a", {0, 0, 0}, BodyKind::Kinematic));
  AddBox(a, {1, 1, 1});
  GameObject* b = Logged(MakeObject("b", {0.8f, 0, 0}, BodyKind::Kinematic));
  AddSphere(b, 0.5f);
  // The joints sit on opposite bodies, each naming the other, so the link has to count whichever
  // side owns it. The shapes overlap by 0.2 throughout and are never moved.
  auto* first = a->AddComponent<Engine::CharacterJoint>();
  first->SetConnectedBody(b->GetComponent<Engine::Rigidbody>());
  auto* second = b->AddComponent<Engine::CharacterJoint>();
  second->SetConnectedBody(a->GetComponent<Engine::Rigidbody>());
  FixedStep();
  EXPECT_TRUE(Take().empty());
  Engine::Destroy(first);
  FixedStep();
  EXPECT_TRUE(Take().empty()) << "the second joint still links them";
  Engine::Destroy(second);
  FixedStep();
  EXPECT_THAT(Take(), ElementsAre("a.OnCollisionEnter(b)", "b.OnCollisionEnter(a)"));
}

TEST_F(PhysicsEventTest, MutationsInsideCallbacksAreSafe) {
  AddBox(Logged(MakeObject("zone", {0, 0, 0})), {4, 4, 4}, true);
  GameObject* target = Logged(MakeObject("target", {0, 0, 0}, BodyKind::Kinematic));
  AddSphere(target, 0.5f);
  GameObject* other = MakeObject("other", {0, 0, 0}, BodyKind::Kinematic);
  AddSphere(other, 0.5f, true);
  // The callback changes its own body's kind, pushes it, hangs its object under other and then
  // destroys that new parent, all while the step's events are being sent.
  target->GetComponent<EventLog>()->onTriggerEnter = [&](Engine::Collider&) {
    auto* body = target->GetComponent<Engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->AddForce({1, 0, 0}, Engine::ForceMode::Impulse);
    target->transform().SetParent(&other->transform());
    Engine::Destroy(other);
  };
  FixedStep();
  // A second step makes the physics run on with what the callback left behind. The test asks just
  // that no error was logged, not which events came.
  FixedStep();
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log().Messages(Engine::LogType::Error));
}

TEST_F(PhysicsEventTest, ASolidContactCarriesTheOtherSideAndTheContactPoint) {
  GameObject* ground = Logged(MakeObject("ground", {0, -0.5f, 0}));
  AddBox(ground, {10, 1, 10});
  GameObject* ball = Logged(MakeObject("ball", {0, 1, 0}, BodyKind::Dynamic));
  ball->GetComponent<Engine::Rigidbody>()->SetUseGravity(true);
  AddSphere(ball, 0.5f);
  // Ends the test on failure, because without a contact there would be no collision to read below.
  ASSERT_TRUE(runtime().RunUntil([&] { return !journal.empty(); }, 2.0f));
  EXPECT_THAT(Take(), ElementsAre("ground.OnCollisionEnter(ball)", "ball.OnCollisionEnter(ground)"));
  // A reference into the log, so it is read before the simulation runs on and a later collision
  // could replace it.
  const Engine::Collision& hit = ball->GetComponent<EventLog>()->lastCollision;
  EXPECT_EQ(hit.collider, ground->GetComponent<Engine::BoxCollider>());
  EXPECT_EQ(hit.transform, &ground->transform());
  // The ground was made without a body, so there is a collider and a transform but no rigidbody.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_EQ(hit.contactCount(), 1);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
  // Seen from the ball, the normal points out of the ground towards it.
  EXPECT_EQ(hit.GetContact(0).normal, Vector3(0, 1, 0));
  runtime().RunFor(1.0f);
  EXPECT_TRUE(Take().empty()) << "a resting body stays in contact";
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

// A kinematic flier moved into a dynamic body shoves it in the step it reaches it: the solver
// separates the two before the step ends, and the shove is still a contact.
struct ShoveCase {
  const char* label;
  float speed;  // of the flier, metres a second
  float gap;    // between the two at the start
  float mass;   // of the shoved body
};

class Shove : public PhysicsEventTest, public ::testing::WithParamInterface<ShoveCase> {};

TEST_P(Shove, AFlierThatShovesADynamicBodyTouchesIt) {
  const ShoveCase& c = GetParam();
  GameObject* flier = Logged(MakeObject("flier", {0, 0, 0}, BodyKind::Kinematic));
  AddBox(flier, {1, 1, 1});
  GameObject* brute = Logged(MakeObject("brute", {1.0f + c.gap, 0, 0}, BodyKind::Dynamic));
  brute->GetComponent<Engine::Rigidbody>()->SetMass(c.mass);
  AddBox(brute, {1, 1, 1});
  FixedStep();
  ASSERT_TRUE(Take().empty());
  // Distance per fixed step: at 0.02 s, speed 2 gives 0.04 and speed 40 gives 0.8. The fastest
  // flier is thus still 0.3 short of a gap of 1.1 after one step and 0.5 deep in the body after
  // the next.
  const float step = c.speed * Engine::Time::fixedDeltaTime();
  // Stops at the first events, so the flier does not push on and the list holds what that one step
  // reported.
  for (int i = 0; i < 40 && journal.empty(); ++i) {
    flier->transform().Translate(Vector3(step, 0, 0), Engine::Space::World);
    FixedStep();
  }
  EXPECT_THAT(Take(), ElementsAre("flier.OnCollisionEnter(brute)", "brute.OnCollisionEnter(flier)"));
  EXPECT_GT(brute->transform().position().x, 1.0f + c.gap) << "shoved";
}

INSTANTIATE_TEST_SUITE_P(Speeds, Shove,
                         ::testing::Values(ShoveCase{"slow", 2.0f, 0.3f, 1.0f}, ShoveCase{"fast", 15.0f, 0.5f, 1.0f},
                                           ShoveCase{"fast_light", 15.0f, 0.45f, 0.1f},
                                           ShoveCase{"very_fast_heavy", 40.0f, 1.1f, 80.0f}),
                         [](const auto& info) { return std::string(info.param.label); });

// A small capsule moved each frame through a thin trigger must be seen entering it.
struct FastCase {
  const char* label;
  float timeScale;
  float fixedStep;
};

class FastCapsule : public PhysicsEventTest, public ::testing::WithParamInterface<FastCase> {};

// Moves the object in Update, by frame and through its transform, so the physics sees it just
// where its steps find it. The speed is 10 units per scaled second.
class Mover : public Engine::Behaviour {
 protected:
  void Update() override { transform().Translate(Vector3(10.0f * Engine::Time::deltaTime(), 0, 0), Engine::Space::World); }
};

TEST_P(FastCapsule, EntersAThinTriggerWithoutTunnelling) {
  Engine::Time::SetTimeScale(GetParam().timeScale);
  Engine::Time::SetFixedDeltaTime(GetParam().fixedStep);
  // At normal time the shot covers 0.2 per fixed step, while the gate's 0.01 and the capsule's 0.1
  // across make 0.11, so resting positions alone could jump the gate. In slow motion a step covers
  // 0.02.
  AddBox(Logged(MakeObject("gate", {5, 0, 0})), {0.01f, 2, 2}, true);
  GameObject* shot = Logged(MakeObject("shot", {0, 0, 0}, BodyKind::Kinematic));
  auto* capsule = shot->AddComponent<Engine::CapsuleCollider>();
  capsule->SetRadius(0.05f);
  capsule->SetHeight(0.3f);
  shot->AddComponent<Mover>();
  // x 7 lies well past the gate at 5, so the exit has been reported too by the time the journal is
  // taken.
  ASSERT_TRUE(runtime().RunUntil([&] { return shot->transform().position().x > 7.0f; }, 100.0f));
  EXPECT_THAT(Take(), ElementsAre("gate.OnTriggerEnter(shot)", "shot.OnTriggerEnter(gate)",
                                  "gate.OnTriggerExit(shot)", "shot.OnTriggerExit(gate)"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, FastCapsule,
                         ::testing::Values(FastCase{"normal_time", 1.0f, 0.02f}, FastCase{"slow_motion", 0.1f, 0.002f}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
