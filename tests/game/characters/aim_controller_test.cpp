/*
 * Checks how a held touch becomes an aim and then a shot. The fixture wires an AimController to a
 * hero, a pointer and a look-at target, and the tests script touches by frame number and step
 * through them. A press shows the pointer and slows time to 0.1, moves turn the line about an
 * anchor near the first touch, and a release ends the aim and shoots. Frame numbers matter: a
 * press scripted for frame 3 comes with the second Step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/look_at_solver.h"
#include "engine/ui/ui_scene.h"
#include "game/characters/aim_controller.h"
#include "hero_sequence_fixture.h"

namespace {

using Engine::PointerAction;
using Engine::Vector2;
using Engine::Vector3;

class AimControllerTest : public Testing::HeroSequenceTest {
 protected:
  // The hero is placed before SetHero needs it, and the pointer and target are assigned before
  // ActiveAim. The pointer starts hidden, so seeing it active later shows that a press did it.
  AimControllerTest() {
    PlaceHero(Vector3(0, 0, 0));
    Engine::GameObject* object = Engine::GameObject::Create("Aim");
    pointer = Engine::GameObject::Create("Pointer", &object->transform());
    pointer->SetActive(false);
    lookAt = Engine::GameObject::Create("LookAt", &object->transform());
    aim = object->AddComponent<Characters::AimController>();
    aim->pointer = pointer;
    aim->lookAtTarget = lookAt;
    aim->SetHero(&hero());
    aim->ActiveAim();
  }

  Vector3 Chest() { return hero().chest->position(); }
  // The screen point of a world point.
  static Vector2 Screen(Vector3 world) {
    const Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
    return Vector2(s.x, s.y);
  }
  // The aim direction that a press at `touch` starts with.
  Vector2 PressDirection(Vector2 touch) {
    const Engine::Camera* camera = Engine::Camera::main();
    // A touch has no depth, so the near clip plane supplies one; only x and y count in the
    // direction.
    const Vector3 w = camera->ScreenToWorldPoint(Vector3(touch.x, touch.y, camera->nearClipPlane()));
    return Vector2(w.x - Chest().x, w.y - Chest().y).normalized();
  }
  // Expects the pointer 0.25 and the look-at target 1.5 units from the chest along `direction`, at
  // depths -3 and 0. A zero direction puts both at the chest's x and y.
  void ExpectLine(Vector2 direction) {
    const Vector3 c = Chest();
    const Vector3 near = pointer->transform().position();
    const Vector3 far = lookAt->transform().position();
    EXPECT_NEAR(near.x, c.x + 0.25f * direction.x, 1e-4f);
    EXPECT_NEAR(near.y, c.y + 0.25f * direction.y, 1e-4f);
    EXPECT_FLOAT_EQ(near.z, -3.0f);
    EXPECT_NEAR(far.x, c.x + 1.5f * direction.x, 1e-4f);
    EXPECT_NEAR(far.y, c.y + 1.5f * direction.y, 1e-4f);
    EXPECT_FLOAT_EQ(far.z, 0.0f);
  }

  Characters::AimController* aim = nullptr;
  Engine::GameObject* pointer = nullptr;
  Engine::GameObject* lookAt = nullptr;
};

// The flags have an order: emptyList leaves the list alone, then `listed` picks the button, then
// listParent the panel. With none set, an unrelated object is listed, so the list is not empty.
struct GateCase {
  const char* name;
  bool listed;       // the element under the press is listed
  bool listParent;   // its parent, not a graphic, is listed instead
  bool emptyList;
  bool aims;
};

class AimGateTest : public AimControllerTest, public ::testing::WithParamInterface<GateCase> {};

// Aiming, the visible pointer and slowed time must agree in each case. Listing the panel does not
// block a press on the button inside it: the pressed element itself has to be listed.
TEST_P(AimGateTest, APressOnAListedElementNeitherAimsNorSlowsTime) {
  const GateCase& c = GetParam();
  Engine::Canvas* canvas = Testing::UiScene::MakeCanvas("Canvas");
  Engine::GameObject* panel = Engine::GameObject::Create("Panel", &canvas->transform());
  auto* panelRect = panel->AddComponent<Engine::RectTransform>();
  panelRect->anchorMin = Vector2(0, 0);
  panelRect->anchorMax = Vector2(1, 1);
  panelRect->sizeDelta = Vector2(0, 0);
  Engine::Image* button = Testing::UiScene::MakeImage("Button", panel->transform(), 0, 0, 300, 300);
  Engine::GameObject* other = Engine::GameObject::Create("Other");
  if (!c.emptyList)
    aim->disableAimUiElements = {c.listed ? Engine::Ref<Engine::GameObject>(&button->gameObject())
                                          : Engine::Ref<Engine::GameObject>(c.listParent ? panel : other)};
  Script(Engine::ScriptedInput().AtFrame(3, PointerAction::Press, 100, 100));
  Step();
  Step();
  EXPECT_EQ(aim->IsAiming(), c.aims);
  EXPECT_EQ(pointer->activeSelf(), c.aims);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.aims ? 0.1f : 1.0f);
}

// gtest builds the test names from the last argument, so each `name` must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AimGateTest,
                         ::testing::Values(GateCase{"ListedElement", true, false, false, false},
                                           GateCase{"ChildOfAListedObject", false, true, false, true},
                                           GateCase{"UnlistedElement", false, false, false, true},
                                           GateCase{"EmptyList", false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AimControllerTest, TheAnchorStaysBehindTheFirstTouchAndTheLineLagsOneFrame) {
  const Vector2 press = Screen(Chest() + Vector3(2, 1, 0));
  const Vector2 dir0 = PressDirection(press);
  // The anchor lies 20 pixels behind the press, so the first touch already has a direction. With
  // dir0 (1, 0) and a press at (400, 300) it is (380, 300); a move to (400, 340) then gives (20,
  // 40), normalized about (0.45, 0.89).
  const Vector2 anchor = press - dir0 * 20.0f;
  const Vector2 move1 = press + Vector2(0, 40);
  const Vector2 move2 = press + Vector2(-40, 0);
  Script(Engine::ScriptedInput()
             .AtFrame(3, PointerAction::Press, press.x, press.y)
             .AtFrame(4, PointerAction::Move, move1.x, move1.y)
             .AtFrame(5, PointerAction::Move, move2.x, move2.y));
  Step();
  Step();  // the press
  ASSERT_TRUE(aim->IsAiming());
  ExpectLine(dir0);
  const Vector3 up = pointer->transform().up();
  EXPECT_NEAR(up.x, dir0.x, 1e-4f);
  EXPECT_NEAR(up.y, dir0.y, 1e-4f);
  Step();  // the first move still draws the press direction
  ExpectLine(dir0);
  Step();  // now the direction from the anchor to the first move
  ExpectLine((move1 - anchor).normalized());
  // This frame has no new event; the touch held at move2 is drawn now, a frame after it came.
  Step();
  ExpectLine((move2 - anchor).normalized());
}

TEST_F(AimControllerTest, TheAimLineRunsFromTheChestToTheWallTheShotWillReach) {
  auto* line = Engine::GameObject::Create("AimLine", &pointer->transform())->AddComponent<Engine::LineRenderer>();
  // The fixture sets no aimLine; the other aiming tests work without one.
  aim->aimLine = line;
  Block(Vector3(Chest().x + 5.0f, 0, 0), Vector3(1, 10, 2));  // its face 4.5 beyond the chest
  const Vector2 toWall = Screen(Chest() + Vector3(2, 0, 0));
  const Vector2 up = Screen(Chest() + Vector3(0, 2, 0));
  Script(Engine::ScriptedInput()
             .AtFrame(3, PointerAction::Press, toWall.x, toWall.y)
             .AtFrame(5, PointerAction::Release, toWall.x, toWall.y)
             .AtFrame(8, PointerAction::Press, up.x, up.y));
  Step();
  Step();  // the press
  ASSERT_TRUE(aim->IsAiming());
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(Vector3::Distance(line->GetPosition(0), Vector3(Chest().x, Chest().y, -1.1f)), 0.0f, 1e-3f);
  EXPECT_NEAR(line->GetPosition(1).x, Chest().x + 4.5f, 1e-2f) << "it ends on the wall's face";
  EXPECT_NEAR(line->GetPosition(1).y, Chest().y, 1e-2f);
  for (int frame = 0; frame < 5; ++frame) Step();  // the shot, then a press upward: no wall there
  ASSERT_TRUE(aim->IsAiming());
  EXPECT_NEAR(line->GetPosition(1).y - line->GetPosition(0).y, 30.0f, 1e-2f) << "the line's full length";
}

TEST_F(AimControllerTest, ATouchHeldOnTheAnchorShootsAlongNothing) {
  const Vector2 press = Screen(Chest() + Vector3(2, 1, 0));
  const Vector2 anchor = press - PressDirection(press) * 20.0f;
  // The move comes in frame 4 and, with the lag of one frame, is drawn in frame 5, the fourth
  // Step. Touch and anchor then coincide, so the direction is zero. The release still ends the aim
  // and restores time, but the hero stays put.
  Script(Engine::ScriptedInput()
             .AtFrame(3, PointerAction::Press, press.x, press.y)
             .AtFrame(4, PointerAction::Move, anchor.x, anchor.y)
             .AtFrame(6, PointerAction::Release, anchor.x, anchor.y));
  for (int frame = 0; frame < 4; ++frame) Step();
  ExpectLine(Vector2(0, 0));
  Step();
  EXPECT_FALSE(aim->IsAiming());
  EXPECT_FALSE(pointer->activeSelf());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(access().moveDirection(), Vector3(0, 0, 0));
  EXPECT_FALSE(access().isMoving());
}

// A press on the chest must give (0, 1), unlike a drag onto the anchor, which gives a zero
// direction.
TEST_F(AimControllerTest, ATouchOnTheChestAimsStraightUp) {
  const Vector2 press = Screen(Chest());
  Script(Engine::ScriptedInput().AtFrame(3, PointerAction::Press, press.x, press.y));
  Step();
  Step();
  ExpectLine(Vector2(0, 1));
}

TEST_F(AimControllerTest, DisablingMidHoldHidesThePointerAndTheReleaseShootsNothing) {
  Block(Vector3(6, 2, 0), Vector3(1, 10, 1));
  const Vector2 press = Screen(Chest() + Vector3(2, 0, 0));
  Script(Engine::ScriptedInput()
             .AtFrame(3, PointerAction::Press, press.x, press.y)
             .AtFrame(6, PointerAction::Release, press.x, press.y));
  Step();
  Step();
  Step();
  aim->DisableAim();
  EXPECT_FALSE(aim->IsAiming());
  EXPECT_FALSE(pointer->activeSelf());
  // Frames 5 and 6, with the release in the second, pass while the aim is off. Turning it on
  // afterwards must neither resume the hold nor fire late.
  Step();
  Step();
  aim->ActiveAim();
  Step();
  EXPECT_FALSE(aim->IsAiming());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f) << "time stays as the hold left it";
  EXPECT_EQ(access().moveDirection(), Vector3(0, 0, 0)) << "no shot";
}

// A user's play: a shot at the wall lands the hero on it, a second shot at the ceiling above
// hangs it there.
TEST_F(AimControllerTest, AShotToTheWallThenToTheCeilingAsAUserPlaysIt) {
  // The floor's top is at y 0, the wall's face at x 5 and the ceiling's underside at y 8. The hero
  // ends 0.22 from the wall's face, then 0.6 below the ceiling.
  Block(Vector3(0, -0.5f, 0), Vector3(20, 1, 1));
  Block(Vector3(5.5f, 5, 0), Vector3(1, 10, 1));
  Block(Vector3(-2.5f, 8.5f, 0), Vector3(15, 1, 1));
  // Takes the chest's position and the frame count at the time of the call, so the second shot can
  // start from the wall. Four steps run past the release, and 3 s more let the hero land.
  const auto shoot = [&](Vector3 toward) {
    const Vector2 touch = Screen(Chest() + toward);
    const int frame = Engine::Time::frameCount();
    Script(Engine::ScriptedInput()
               .AtFrame(frame + 1, PointerAction::Press, touch.x, touch.y)
               .AtFrame(frame + 3, PointerAction::Release, touch.x, touch.y));
    for (int i = 0; i < 4; ++i) Step();
    runtime().RunFor(3.0f);
  };
  shoot(Vector3(2, 0.5f, 0));
  EXPECT_EQ(hero().placeType, Korvo::PlaceType::Wall);
  EXPECT_EQ(hero().CurrentAnimationState, "Wall Idle");
  EXPECT_NEAR(hero().transform().position().x, 4.78f, 1e-3f);
  shoot(Vector3(-1, 2, 0));
  EXPECT_EQ(hero().placeType, Korvo::PlaceType::Ceil);
  EXPECT_EQ(hero().CurrentAnimationState, "Ceil Idle");
  EXPECT_NEAR(hero().transform().position().y, 7.4f, 1e-3f);
}

}  // namespace

namespace {

TEST_F(AimControllerTest, ThePlaySceneAimComesWithAHiddenPointerAndALookAtTarget) {
  Engine::GameObject* copy = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Aim"));
  auto* sceneAim = copy->GetComponent<Characters::AimController>();
  ASSERT_TRUE(sceneAim);
  ASSERT_TRUE(sceneAim->pointer);
  ASSERT_TRUE(sceneAim->lookAtTarget);
  EXPECT_FALSE(sceneAim->pointer->activeSelf());
  EXPECT_FALSE(sceneAim->active);
  EXPECT_EQ(Characters::AimController::Instance(), aim) << "the first aim controller stays";
  // The fixture has already called SetHero for this hero with its own target, so the solver must
  // now follow the later call.
  sceneAim->SetHero(&hero());
  EXPECT_EQ(hero().GetComponent<Engine::LookAtSolver>()->target().get(), &sceneAim->lookAtTarget->transform());
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty());
}

}  // namespace
