#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics_scene.h"
#include "support/engine_fixture.h"

namespace {

using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Transform;
using Engine::Vector3;
using Testing::AddBox;
using Testing::BodyKind;
using Testing::MakeObject;

// One limb of a figure's rig: the bone its joint links it to (-1: none, the pelvis), where it
// sits in that bone's space, and its box (mass 1, centred on the bone).
struct Limb {
  int parent;
  Vector3 offset;
  Vector3 size;
};

// A small figure: pelvis, chest, head, arms and legs of two bones each. The boxes overlap a
// little where the bones meet (the chest's and the thighs' boxes both reach into the pelvis).
const std::vector<Limb> kRig = {
    {-1, {0, 0.5f, 0}, {0.3f, 0.2f, 0.18f}},
    {0, {0, 0.2f, 0}, {0.3f, 0.3f, 0.18f}},
    {1, {0, 0.3f, 0}, {0.25f, 0.25f, 0.25f}},
    {1, {-0.15f, 0.15f, 0}, {0.2f, 0.08f, 0.08f}},
    {3, {-0.2f, 0, 0}, {0.2f, 0.07f, 0.07f}},
    {1, {0.15f, 0.15f, 0}, {0.2f, 0.08f, 0.08f}},
    {5, {0.2f, 0, 0}, {0.2f, 0.07f, 0.07f}},
    {0, {-0.08f, -0.05f, 0}, {0.09f, 0.25f, 0.09f}},
    {7, {0, -0.25f, 0}, {0.08f, 0.25f, 0.08f}},
    {0, {0.08f, -0.05f, 0}, {0.09f, 0.25f, 0.09f}},
    {9, {0, -0.25f, 0}, {0.08f, 0.25f, 0.08f}},
};

// The floor's top is y 0 over z -1..1; the wall's face is x 8.
constexpr float kWallFace = 8.0f;
constexpr float kFloorEdge = 1.0f;

struct Case {
  const char* name;
  float timeScale;  // the fixed step is 0.02 s times this
};

// A floor and a wall, and a figure to stand there.
class FigureOnTheFloor : public Testing::EngineTest {
 protected:
  void SetUp() override {
    AddBox(MakeObject("floor", {0, -0.5f, 0}), {18, 1, 2});
    AddBox(MakeObject("wall", {kWallFace + 0.5f, 4, 0}), {1, 10, 2});
  }
  // A figure standing at `position`, facing the blow, under a kinematic root, its limbs
  // kinematic until it dies.
  void MakeFigure(Vector3 position) {
    GameObject* figure = MakeObject("figure", position, BodyKind::Kinematic);
    figure->transform().SetRotation(Engine::Quaternion::Euler(0, -90, 0));
    for (const Limb& limb : kRig) {
      Transform& parent =
          limb.parent < 0 ? figure->transform() : limbs[static_cast<std::size_t>(limb.parent)]->transform();
      GameObject* bone = MakeObject("bone", parent.TransformPoint(limb.offset), BodyKind::Kinematic, &parent);
      bone->transform().SetRotation(parent.rotation());
      AddBox(bone, limb.size);
      Rigidbody* body = bone->GetComponent<Rigidbody>();
      body->SetUseGravity(true);
      if (limb.parent >= 0)
        bone->AddComponent<Engine::CharacterJoint>()->SetConnectedBody(limbs[static_cast<std::size_t>(limb.parent)]);
      limbs.push_back(body);
    }
  }
  // The figure dies: its limbs turn dynamic and take a blow from `from` beside its chest.
  void Kill(Vector3 from = {-0.6f, 0.1f, 0}) {
    const Vector3 blow = limbs[1]->transform().position() + from;
    for (Rigidbody* limb : limbs) limb->SetIsKinematic(false);
    for (Rigidbody* limb : limbs) limb->AddExplosionForce(15, blow, 1, 0, ForceMode::Impulse);
  }
  bool Asleep() const {
    return std::all_of(limbs.begin(), limbs.end(), [](const Rigidbody* limb) { return limb->IsSleeping(); });
  }
  std::vector<Rigidbody*> limbs;
};

class FallenFigureTest : public FigureOnTheFloor, public ::testing::WithParamInterface<Case> {};

// Thrown towards the wall, the figure tumbles and stops on the floor short of the wall within
// two seconds, and sleeps within two more; no limb ends inside the floor or the wall.
TEST_P(FallenFigureTest, AKilledFigureTumblesAndRestsOnTheFloor) {
  const float step = 0.02f * GetParam().timeScale;
  Engine::Time::SetTimeScale(GetParam().timeScale);
  Engine::Time::SetFixedDeltaTime(step);
  MakeFigure({3, 0, 0});
  Step(0.02f);
  Kill();
  const auto stepsFor = [step](float seconds) { return static_cast<int>(seconds / step + 0.5f); };
  for (int i = 0; i < stepsFor(2.0f); ++i) Step(0.02f);
  for (const Rigidbody* limb : limbs) {
    const Vector3 p = limb->transform().position();
    EXPECT_LT(limb->velocity().magnitude(), 0.1f) << p;
    EXPECT_GT(p.y, 0.02f) << p;
    EXPECT_LT(p.x, kWallFace - 0.02f) << p;
    EXPECT_LT(std::fabs(p.z), kFloorEdge) << p;
  }
  bool asleep = false;
  for (int i = 0; i < stepsFor(2.0f) && !asleep; ++i) {
    Step(0.02f);
    asleep = limbs[0]->IsSleeping();
  }
  EXPECT_TRUE(asleep);
}

INSTANTIATE_TEST_SUITE_P(Steps, FallenFigureTest,
                         ::testing::Values(Case{"SlowMotion", 0.1f}, Case{"Normal", 1.0f}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Where a blow comes from, beside the chest.
struct Blow {
  const char* name;
  Vector3 from;
};

// A wide yard away from the floor and the wall, to be struck on from any side.
class StruckFigureTest : public FigureOnTheFloor, public ::testing::WithParamInterface<Blow> {
 protected:
  void SetUp() override {
    FigureOnTheFloor::SetUp();
    AddBox(MakeObject("yard", kYard + Vector3{0, -0.5f, 0}), {60, 1, 60});
  }
  static constexpr Vector3 kYard{-50, 0, 0};
};

// Struck from any side, the figure flies, lands and lies still: every limb sleeps within 400
// steps (8 s) of the blow, and no limb ends in the floor. (A box lying flat on the floor lost
// its contacts every few steps, fell a step into the floor and was pushed out again, so a
// fallen figure never slept.)
TEST_P(StruckFigureTest, TheFigureSleepsWithinABoundOfSteps) {
  MakeFigure(kYard);
  Step(0.02f);
  Kill(GetParam().from);
  int steps = 0;
  for (; steps < 400 && !Asleep(); ++steps) Step(0.02f);
  EXPECT_TRUE(Asleep()) << "awake after " << steps << " steps";
  for (const Rigidbody* limb : limbs) EXPECT_GT(limb->transform().position().y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Sides, StruckFigureTest,
                         ::testing::Values(Blow{"Behind", {-0.6f, 0.1f, 0}}, Blow{"Front", {0.6f, 0.1f, 0}},
                                           Blow{"Left", {0, 0.1f, 0.6f}}, Blow{"Right", {0.1f, 0, -0.6f}},
                                           Blow{"Below", {-0.3f, -0.5f, 0.2f}}, Blow{"Above", {0.2f, 0.6f, 0.1f}}),
                         [](const ::testing::TestParamInfo<Blow>& info) { return info.param.name; });

}  // namespace
