/*
 * Tests the hero from its prefab in the play scene: skins, the danger warning, knock-backs, shield
 * pushes, death and the preview. HeroTestAccess puts the hero into a flight without a real shot
 * and exposes the private flags and targets that the reactions change. Tests of interrupted motion
 * start a flight, then a watched animation wait, let game time run and apply the reaction; the
 * wait's outcome shows whether the hero's action was cancelled. The order matters, because
 * starting a flight cancels the current action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/object_functions.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "game/characters/play_scene.h"
#include "game/managers/character_manager.h"

namespace Characters {

// Reaches the hero's running action: starts a flight as a move sequence would, and reads
// the state the reactions change.
class HeroTestAccess {
 public:
  // Sets by hand the state a move sequence would leave: the moving flag, the direction and the
  // tween. The old action is cancelled first, so a wait begun before this call would be cancelled
  // too; tests therefore call StartSequence afterwards. With linear easing the position is easy to
  // predict: 0.25 s of a one-second flight to x = 4 gives x = 1.
  static void StartFlight(Hero& hero, Engine::Vector3 to, float duration) {
    hero.CancelAction();
    hero._isMoving = true;
    hero._moveDirection = (to - hero.transform().position()).normalized();
    hero._tweener = Engine::Tweens::Move(hero.transform(), to, duration).SetEase(Engine::Ease::Linear);
  }
  static bool Moving(const Hero& hero) { return hero._isMoving; }
  static bool Repel(const Hero& hero) { return hero._repel; }
  static bool Flying(const Hero& hero) { return hero._tweener.IsActive(); }
  // The place and surface a flight is heading for, as opposed to placeType, which changes on
  // landing.
  static Korvo::PlaceType TargetPlace(const Hero& hero) { return hero._targetPlaceType; }
  static const Engine::Collider* TargetSurface(const Hero& hero) { return hero._targetLandingCollider.get(); }
};

}  // namespace Characters

namespace {

using Characters::Hero;
using Characters::HeroTestAccess;
using Engine::Vector3;

class HeroTest : public Testing::PlaySceneTest {
 protected:
  // The floor's top is at y = 0 and it is made before the hero, so the surface search at the start
  // can find it. The step lets the start-up code run before a test looks at the hero.
  HeroTest() {
    floor = Block({0, -0.5f, 0}, {20, 1, 2});
    hero = SpawnHero();
    Step();
  }

  // The material shown by a piece's own renderer.
  static std::string MaterialOf(const Engine::Component& piece) {
    // A piece without a renderer or a material gives an empty name, so a test fails on the
    // comparison instead of on a null pointer.
    const auto* renderer = piece.GetComponent<Engine::MeshRenderer>();
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name() : "";
  }
  std::string BodyMaterial() const { return hero->renderers[0]->sharedMaterial()->name(); }
  // The head variants shown, by object name.
  std::vector<std::string> ShownHeads() const {
    std::vector<std::string> shown;
    // Asks for inactive variants as well and reads each one's own flag, so the result does not
    // depend on whether a parent is shown.
    for (const auto* variant : hero->head->gameObject().GetComponentsInChildren<Characters::HeroHead>(true))
      if (variant->gameObject().activeSelf()) shown.push_back(variant->gameObject().name());
    return shown;
  }
  bool MarksShown() const { return hero->spiderSense->gameObject().activeSelf(); }
  // Presses on the hero's chest, drags 20 pixels to the right (an axis of 2) and lets go.
  void DragAcrossTheHero() {
    const Engine::Camera* camera = Engine::Camera::main();
    // Leaves this helper but not the calling test; the test then fails on its own angle check as
    // well.
    ASSERT_NE(camera, nullptr);
    const Vector3 onHero = camera->WorldToScreenPoint(hero->chest->position());
    // The script counts from the current frame, so press, move and release fall on the next three
    // frames however long the test has run.
    const int frame = Engine::Time::frameCount();
    runtime().GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(
        Engine::ScriptedInput()
            .AtFrame(frame + 1, Engine::PointerAction::Press, onHero.x, onHero.y)
            .AtFrame(frame + 2, Engine::PointerAction::Move, onHero.x + 20, onHero.y)
            .AtFrame(frame + 3, Engine::PointerAction::Release, onHero.x + 20, onHero.y)));
    runtime().RunFor(0.1f);
  }
  // A running sequence: a state waited for under the hero's current action.
  Testing::TaskOutcome& StartSequence() {
    // Each outcome is allocated on its own, so the returned reference and the one held by the
    // watching task stay valid when the vector grows.
    outcomes.push_back(std::make_unique<Testing::TaskOutcome>());
    Testing::Watch(hero->ChangeAndWaitAnimationState("Fly From Ground To Wall", 0.25f), *outcomes.back()).Forget();
    return *outcomes.back();
  }

  Engine::BoxCollider* floor = nullptr;
  Hero* hero = nullptr;
  std::vector<std::unique_ptr<Testing::TaskOutcome>> outcomes;
};

TEST_F(HeroTest, TheStartWearsTheEquippedSkinStandsIdleAndFindsItsSurface) {
  EXPECT_EQ(BodyMaterial(), "Body1");
  EXPECT_EQ(ShownHeads(), std::vector<std::string>{"Tv1"});
  EXPECT_EQ(hero->CurrentAnimationState, "Ground Idle");
  EXPECT_FALSE(MarksShown());
  EXPECT_FALSE(hero->fireEffect->gameObject().activeSelf());
  // Standing on the floor is not enough: the check also needs a last shot that hit it.
  EXPECT_TRUE(hero->IsSameLandingCollider(floor) == false) << "no shot has hit a top face yet";
  for (const auto& outline : hero->outlines) EXPECT_FLOAT_EQ(outline->width(), 0.75f);
}

// A case of the skin table: the skin asked for and the look that follows.
struct SkinCase {
  const char* name;
  int id;
  std::string body;
  std::vector<std::string> heads;
  std::string headMaterial;  // of the shown head; empty when none is shown
  bool props;
  // Runs before the skin is put on. The default does nothing, so the loop can call it without
  // testing for an empty function.
  std::function<void(Hero&)> prepare = [](Hero&) {};
};

TEST_F(HeroTest, SkinsFollowTheTable) {
  // An unknown id falls back to the look of skin 1. The last row destroys a head variant for good,
  // so rows that follow it would run without that head.
  const std::vector<SkinCase> cases = {
      {"unknown id", 999, "Body1", {"Tv1"}, "Head1", false},
      {"normal", 12, "Body12", {"Spider"}, "Head12", false},
      {"no head skin", 3, "Body3", {"Tv3"}, "HeadTv3", false},
      {"women", 4, "Body4", {"Tv4"}, "Head4", true},
      {"no head variant", 11, "Body11", {}, "", false,
       [](Hero& h) { Engine::DestroyImmediate(&h.head->Find("Heads/Robot")->gameObject()); }},
  };
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.name);
    // DestroyImmediate in the last row takes effect at once, so UseSkin already finds the variant
    // gone.
    c.prepare(*hero);
    hero->UseSkin(c.id);
    EXPECT_EQ(BodyMaterial(), c.body);
    EXPECT_EQ(ShownHeads(), c.heads);
    if (!c.heads.empty()) {
      EXPECT_EQ(MaterialOf(*hero->head->Find("Heads/" + c.heads[0])), c.headMaterial);
    }
    for (const auto& prop : hero->props) EXPECT_EQ(prop->gameObject().activeSelf(), c.props);
    // Back to skin 1, so the next row has to change the look itself and cannot pass on what the
    // previous row left.
    hero->UseSkin(1);
  }
}

TEST_F(HeroTest, APropThatWasNeverActiveStillTakesTheSkin) {
  for (const auto& prop : hero->props) {
    // Confirms the premise: the props are hidden, so UseSkin has to reach renderers on objects
    // that have not been active yet.
    ASSERT_FALSE(prop->gameObject().activeSelf());
    EXPECT_EQ(MaterialOf(*prop), "Body1") << "hidden since it was made, it wears the body material";
  }
  hero->UseSkin(9);
  for (const auto& prop : hero->props) EXPECT_EQ(MaterialOf(*prop), "Body9");
}

TEST_F(HeroTest, TheWebsTakeTheSkinsColour) {
  hero->UseSkin(5);
  for (const auto& web : {hero->spiderWebLeft, hero->spiderWebRight})
    EXPECT_EQ(web->GetComponent<Engine::LineRenderer>()->material()->color(), Engine::Color(1, 0.2f, 0.2f, 1));
}

TEST_F(HeroTest, TheDangerWarningShowsTheMarksAndSlowsTimeOnlyWhileStanding) {
  hero->SetCollisionWarning(true);
  EXPECT_TRUE(MarksShown());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f);
  hero->SetCollisionWarning(false);
  EXPECT_FALSE(MarksShown());
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.0f);

  // The warning must come before the flight, because a moving hero ignores the call in both
  // directions. Switching it off in flight therefore leaves the marks and the time scale of 0.1 as
  // they were.
  hero->SetCollisionWarning(true);
  HeroTestAccess::StartFlight(*hero, {4, 0, 0}, 1.0f);
  hero->SetCollisionWarning(false);
  EXPECT_TRUE(MarksShown()) << "a moving hero ignores the warning";
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f);
}

TEST_F(HeroTest, AKnockBackDuringAFlightStopsItAndHeadsForTheWallAlongTheDirection) {
  // Spans y -1 to 7 with its near face at x = 5.5, so a level ray to the right meets it at
  // whatever height the flight is stopped.
  Engine::BoxCollider* wall = Block({6, 3, 0}, {1, 8, 2});
  HeroTestAccess::StartFlight(*hero, {0, 4, 0}, 1.0f);
  Testing::TaskOutcome& sequence = StartSequence();
  runtime().RunFor(0.3f);
  hero->SetCollisionWarning(true);
  const Vector3 stoppedAt = hero->transform().position();
  // After 0.3 s of a one-second climb to y = 4 the hero is at about y = 1.2, clearly off the
  // floor.
  ASSERT_GT(stoppedAt.y, 0.5f);
  // The returned task covers the start of the knock-back, not the flight: it is complete while the
  // tween is still running.
  Engine::Task<> knockBack = hero->MoveAfterRepel({1, 0, 0});
  EXPECT_TRUE(knockBack.IsCompleted()) << "complete on return";
  EXPECT_TRUE(HeroTestAccess::Flying(*hero)) << "the knock-back flight starts at once";
  EXPECT_EQ(hero->CurrentAnimationState, "Repel By Shield");
  EXPECT_TRUE(HeroTestAccess::Repel(*hero));
  EXPECT_FALSE(MarksShown());
  EXPECT_EQ(HeroTestAccess::TargetSurface(*hero), wall);
  EXPECT_EQ(HeroTestAccess::TargetPlace(*hero), Korvo::PlaceType::Wall);
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Air) << "it had left its surface";
  // The cancelled wait is checked after time has run, to let the watching coroutine resume and
  // note its end.
  runtime().RunFor(0.3f);
  EXPECT_TRUE(sequence.cancelled);
  EXPECT_FALSE(sequence.done);
  EXPECT_GT(hero->transform().position().x, stoppedAt.x) << "on its way to the wall";
  runtime().RunFor(1.0f);
  // The flag stays set through the flight and is cleared by the landing, when the place changes
  // from Air to Wall.
  EXPECT_FALSE(HeroTestAccess::Repel(*hero)) << "the landing ends the knock-back";
  EXPECT_EQ(hero->placeType, Korvo::PlaceType::Wall);
}

TEST_F(HeroTest, AKnockBackWithNoWallLeavesTheHeroWhereItIs) {
  HeroTestAccess::StartFlight(*hero, {0, 4, 0}, 1.0f);
  runtime().RunFor(0.2f);
  const Vector3 at = hero->transform().position();
  // No block stands to the left at this height, so there is nothing to land on. The upward flight
  // still stops, and the knock-back and moving flags stay set since no landing clears them.
  hero->MoveAfterRepel({-1, 0, 0}).Forget();
  runtime().RunFor(0.2f);
  EXPECT_EQ(hero->transform().position(), at);
  EXPECT_TRUE(HeroTestAccess::Repel(*hero));
  EXPECT_TRUE(HeroTestAccess::Moving(*hero));
}

TEST_F(HeroTest, AShieldPushDriftsTheHeroOnAndKeepsItMoving) {
  HeroTestAccess::StartFlight(*hero, {4, 0, 0}, 1.0f);
  Testing::TaskOutcome& sequence = StartSequence();
  runtime().RunFor(0.25f);
  const Vector3 at = hero->transform().position();
  hero->SetRepelAffect();
  runtime().RunFor(0.6f);
  // The push replaces the flight with a short drift of 0.15 along the flight's direction: from
  // about x = 1 to 1.15, not on to the target at x = 4.
  EXPECT_NEAR(hero->transform().position().x, at.x + 0.15f, 1e-4f);
  EXPECT_TRUE(hero->IsMoving());
  EXPECT_TRUE(sequence.cancelled);
}

TEST_F(HeroTest, DeathCancelsTheRunningSequenceAndHidesTheMarks) {
  HeroTestAccess::StartFlight(*hero, {4, 0, 0}, 1.0f);
  Testing::TaskOutcome& sequence = StartSequence();
  hero->spiderSense->SetActive(true);
  runtime().RunFor(0.2f);
  const Vector3 at = hero->transform().position();
  hero->SetDead();
  // IsMoving reports false for a dead hero although the underlying flag is still true, so code
  // that needs to know whether the hero moves should ask the method, not the flag.
  EXPECT_FALSE(hero->IsMoving());
  EXPECT_TRUE(HeroTestAccess::Moving(*hero)) << "the flag itself is left";
  EXPECT_FALSE(MarksShown());
  EXPECT_TRUE(hero->RagDollEnable);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.1f) << "the death's slow motion";
  const auto lines = log().Messages(Engine::LogType::Log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Kill Hero"), lines.end());
  // One frame lets the cancelled wait resume; the hero must not have moved on in it.
  Step();
  EXPECT_TRUE(sequence.cancelled);
  EXPECT_EQ(hero->transform().position(), at);
  EXPECT_EQ(hero->ChangeAndWaitAnimationState("Ground Idle", 0.25f).IsCompleted(), true)
      << "a later sequence ends at once under the cancelled action";
}

TEST_F(HeroTest, ADeadHeroIsNeitherPushedNorKnockedBack) {
  // The wall is in the direction of the knock-back, so the missing target below comes from the
  // hero being dead and not from an empty ray.
  Block({6, 3, 0}, {1, 8, 2});
  hero->SetDead();
  const Vector3 at = hero->transform().position();
  hero->SetRepelAffect();
  hero->MoveAfterRepel({1, 0, 0}).Forget();
  runtime().RunFor(0.6f);
  EXPECT_EQ(hero->transform().position(), at);
  EXPECT_FALSE(HeroTestAccess::Repel(*hero));
  EXPECT_FALSE(HeroTestAccess::Flying(*hero));
  EXPECT_EQ(HeroTestAccess::TargetSurface(*hero), nullptr) << "no landing was aimed at";
}

TEST_F(HeroTest, ThePreviewThinsTheOutlineTurnsByDragsAndRestoresBoth) {
  const Vector3 angles = hero->transform().localEulerAngles();
  hero->SetPreview(true);
  for (const auto& outline : hero->outlines) EXPECT_FLOAT_EQ(outline->width(), 0.25f);
  DragAcrossTheHero();
  // The axis of 2 times -15 degrees gives -30.
  EXPECT_NEAR(hero->transform().localEulerAngles().y, angles.y - 30.0f, 1e-3f) << "-15 degrees per unit of the axis";
  hero->SetPreview(false);
  // The restored look is checked a frame after the preview ends.
  Step();
  for (const auto& outline : hero->outlines) EXPECT_FLOAT_EQ(outline->width(), 0.75f);
  EXPECT_NEAR(hero->transform().localEulerAngles().y, angles.y, 1e-3f);
}

TEST_F(HeroTest, DragsDoNotTurnTheHeroOutsideThePreview) {
  const Vector3 angles = hero->transform().localEulerAngles();
  // The same drag as in the preview test, so the unchanged angles show that the preview switch is
  // what enables turning.
  DragAcrossTheHero();
  EXPECT_EQ(hero->transform().localEulerAngles(), angles);
}

}  // namespace
