/*
 * Checks props that move, spin, break or carry an outline. Most tests spawn one from its prefab,
 * move a character or a waypoint, run frames with Step or RunGameTime, and compare transforms,
 * bodies and colliders with numbers worked out for 60 frames a second. The breaking tests share a
 * timeline counted from the break: pieces go loose at once, keep their size for 5 s, then shrink
 * to zero scale in half a second. The last test loads a whole level through LevelManager and has
 * its own fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/rendering/outline.h"
#include "game/blocks/blocks_scene.h"
#include "game/blocks/breakable.h"
#include "game/blocks/breakable_box.h"
#include "game/blocks/breakable_objects.h"
#include "game/blocks/movable_block.h"
#include "game/blocks/outline_block.h"
#include "game/blocks/rotatable_block.h"
#include "game/blocks/wood.h"

namespace {

using Engine::Vector3;

class PropsTest : public Testing::BlocksTest {
 protected:
  // A waypoint at `position`.
  Engine::Ref<Engine::Transform> Waypoint(Vector3 position) {
    Engine::GameObject* point = Engine::GameObject::Create("Waypoint");
    point->transform().SetPosition(position);
    return Engine::Ref<Engine::Transform>(&point->transform());
  }
  // A block at the origin over the loop through `points`, 1 unit a second.
  Blocks::MovableBlock* Loop(const std::vector<Vector3>& points) {
    // The start is (0, 3, 0), so a first waypoint at (2, 3, 0) is 120 frames away. The speed stays
    // as spawned; tests that don't set it rely on 1 unit a second.
    Blocks::MovableBlock* block = SpawnBlock<Blocks::MovableBlock>("MovableBlock", {0, 3, 0});
    block->transform().SetPosition({0, 3, 0});
    block->positions.clear();
    for (Vector3 p : points) block->positions.push_back(Waypoint(p));
    return block;
  }
  // Direct children only, in child order, so lists of layers, scales or places built from the
  // result share its indices.
  static std::vector<Engine::GameObject*> Pieces(const Engine::GameObject& prop) {
    std::vector<Engine::GameObject*> pieces;
    for (int i = 0; i < prop.transform().childCount(); ++i) pieces.push_back(&prop.transform().GetChild(i)->gameObject());
    return pieces;
  }
};

TEST_F(PropsTest, AMovableBlockFollowsItsLoopAtConstantSpeed) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
    float seconds;
    Vector3 expected;
  };
  // A round of the two-point loop takes 120 frames out, one paused and 120 back: 241 frames, or
  // just under 4.02 s. In 5.1 s there are 306 frames; less two pauses and the 240 moving frames of
  // the first round, 64 remain, so x is about 1.067.
  const Case cases[] = {
      {"one waypoint: moves to it and stays", {{2, 3, 0}}, 5.0f, {2, 3, 0}},
      {"two: halfway out", {{2, 3, 0}, {0, 3, 0}}, 1.0f, {1, 3, 0}},
      {"two: back home after the round", {{2, 3, 0}, {0, 3, 0}}, 4.02f, {0, 3, 0}},
      // Out again on the second round, a frame later for each of the two pauses.
      {"two: out again on the second round", {{2, 3, 0}, {0, 3, 0}}, 5.1f, {1.1f - 2.0f / 60.0f, 3, 0}},
      {"first waypoint on the start: straight on to the next", {{0, 3, 0}, {0, 5, 0}}, 1.0f, {0, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Blocks::MovableBlock* block = Loop(c.points);
    RunGameTime(c.seconds);
    const Vector3 at = block->transform().position();
    EXPECT_NEAR(at.x, c.expected.x, 0.05f);
    EXPECT_NEAR(at.y, c.expected.y, 0.05f);
    Engine::Destroy(&block->gameObject());
    Step();
  }
}

TEST_F(PropsTest, AMovableBlockStepsItsSpeedEveryFrameAndPausesOneFrameOnEachWaypointInTurn) {
  const float speeds[] = {1.0f, 2.5f};
  const std::vector<Vector3> points = {{2, 3, 0}, {2, 5, 0}, {0, 3, 0}};
  for (const float speed : speeds) {
    SCOPED_TRACE(speed);
    Blocks::MovableBlock* block = Loop(points);
    block->speed = speed;
    const float step = speed / 60.0f;
    std::vector<Vector3> pauses;
    bool paused = false;
    Vector3 at = block->transform().position();
    // Two rounds of the loop and a little more.
    const int frames = static_cast<int>(2.0f * (4.0f + std::sqrt(8.0f)) / step) + 20;
    // One round is 2 + 2 + sqrt(8), about 6.83 units, since the third waypoint is also the start.
    // The 20 extra frames cover six pauses and the short arrivals, but cannot reach a seventh
    // pause, which is at least 48 frames further on.
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      const Vector3 now = block->transform().position();
      const float moved = (now - at).magnitude();
      // Exact zero is meant: a pause leaves the position untouched, while a short arrival still
      // moves it.
      if (moved == 0.0f) {
        EXPECT_FALSE(paused) << "one frame's pause, frame " << frame;
        pauses.push_back(now);
      } else if (moved < step - 1e-4f) {
        EXPECT_TRUE(std::find(points.begin(), points.end(), now) != points.end()) << "a short step lands on a waypoint";
      } else {
        EXPECT_NEAR(moved, step, 1e-4f) << "frame " << frame;
      }
      paused = moved == 0.0f;
      at = now;
    }
    const std::vector<Vector3> order = {points[0], points[1], points[2], points[0], points[1], points[2]};
    EXPECT_EQ(pauses, order);
    Engine::Destroy(&block->gameObject());
    Step();
  }
}

TEST_F(PropsTest, AMovableBlockHeadsForWhereItsWaypointIsNow) {
  Blocks::MovableBlock* block = Loop({{2, 3, 0}, {0, 3, 0}});
  RunGameTime(1.0f);
  // The block is near (1, 3, 0) now, so the new point is straight above it. With the old target
  // kept, it would end near (2, 3, 0).
  block->positions[0]->SetPosition({1, 5, 0});
  RunGameTime(1.0f);
  EXPECT_NEAR(block->transform().position().x, 1.0f, 0.05f);
  EXPECT_NEAR(block->transform().position().y, 4.0f, 0.05f) << "a unit up towards the moved waypoint";
}

TEST_F(PropsTest, AMovableBlockPausesOneFrameOnAWaypointOnItsStart) {
  Blocks::MovableBlock* block = Loop({{0, 3, 0}, {0, 5, 0}});
  Step();
  EXPECT_EQ(block->transform().position().y, 3.0f) << "the first frame only turns to the next waypoint";
  Step();
  EXPECT_GT(block->transform().position().y, 3.0f);
}

TEST_F(PropsTest, ARotatableBlockSpinsAboutItsZAxis) {
  Blocks::RotatableBlock* block = SpawnBlock<Blocks::RotatableBlock>("RotatableBlock", {0, 3, 0});
  // One second at 45 degrees a second turns the right axis from (1, 0, 0) to (cos 45, sin 45, 0).
  // The positive y fixes the direction of the spin, and z near 0 rules out a tilt.
  block->speed = 45.0f;
  RunGameTime(1.0f);
  const Vector3 right = block->transform().right();
  EXPECT_NEAR(right.x, 0.7071f, 0.01f);
  EXPECT_NEAR(right.y, 0.7071f, 0.01f);
  EXPECT_NEAR(right.z, 0.0f, 1e-4f);
}

TEST_F(PropsTest, ABoxBreaksOnceAtTheHerosTouchAndItsPiecesShrinkAt5sAndAreGoneBy5Point5s) {
  Blocks::BreakableBox* box = SpawnBlock<Blocks::BreakableBox>("BreakableBox", {0, 0.5f, 0});
  Characters::Hero* hero = PlaceHero({-4, 0, 0});
  Characters::Enemy* enemy = PlaceEnemy({4, 0, 0});
  const std::vector<Engine::GameObject*> pieces = Pieces(box->gameObject());
  ASSERT_EQ(pieces.size(), 4u);
  std::vector<int> layers;
  for (const Engine::GameObject* piece : pieces) layers.push_back(piece->layer());
  Step();
  enemy->transform().SetPosition({0.6f, 0, 0});
  RunGameTime(0.2f);
  EXPECT_FALSE(box->IsBroken()) << "an enemy's touch breaks nothing";
  hero->transform().SetPosition({-0.6f, 0, 0});
  RunGameTime(0.2f);
  ASSERT_TRUE(box->IsBroken());
  // The box's own body stays kinematic with its collider off, and the pieces alone become dynamic
  // and solid. With BreakableObjects the prop's own body goes loose too.
  EXPECT_TRUE(box->GetComponent<Engine::Rigidbody>()->isKinematic());
  EXPECT_FALSE(box->GetComponent<Engine::Collider>()->enabled());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_FALSE(pieces[i]->GetComponent<Engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(pieces[i]->GetComponent<Engine::Collider>()->isTrigger());
    EXPECT_EQ(pieces[i]->layer(), layers[i]) << "the box's pieces keep their layer";
  }
  box->Break();
  EXPECT_EQ(Effects(), std::vector<std::string>{"BoxBreak"}) << "one break, one sound";
  // Counted from the hero's placement, the three checks of the scale come at 4.9 s, 5.25 s and 5.6
  // s. The break falls within the first 0.2 s, so the second check is 5.05 to 5.25 s after it,
  // inside the shrink.
  RunGameTime(4.7f);
  for (const Engine::GameObject* piece : pieces) EXPECT_NEAR(piece->transform().localScale().x, 0.5f, 1e-5f);
  RunGameTime(0.35f);
  for (const Engine::GameObject* piece : pieces) {
    EXPECT_LT(piece->transform().localScale().x, 0.5f) << "shrinking";
    EXPECT_GT(piece->transform().localScale().x, 0.0f);
  }
  RunGameTime(0.35f);
  for (const Engine::GameObject* piece : pieces) {
    EXPECT_EQ(piece->transform().localScale(), Vector3::zero()) << "gone";
    EXPECT_TRUE(piece->GetComponent<Engine::Collider>()) << "but still in the level";
  }
}

TEST_F(PropsTest, EitherPropsPiecesGoLooseThenShrinkFrom5sToNothingAt5Point5s) {
  struct Case {
    const char* prefab;
    Vector3 heroAt;  // beside the prop, in its way
  };
  const Case cases[] = {{"BreakableBox", {-0.6f, 2.0f, 0}}, {"BreakableObjects", {0, 2.0f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    Blocks::Breakable* prop = SpawnBlock<Blocks::Breakable>(c.prefab, {0, 2.5f, 0});
    ASSERT_NE(prop, nullptr);
    Characters::Hero* hero = PlaceHero({-4, 2.0f, 0});
    const std::vector<Engine::GameObject*> pieces = Pieces(prop->gameObject());
    std::vector<Vector3> scales;
    for (const Engine::GameObject* piece : pieces) scales.push_back(piece->transform().localScale());
    Step();
    hero->transform().SetPosition(c.heroAt);
    // Stopping at the first broken frame ties `broke` closely to the break, so the later checks
    // can sit near the limits.
    for (int frame = 0; frame < 10 && !prop->IsBroken(); ++frame) Step();
    ASSERT_TRUE(prop->IsBroken());
    const float broke = Engine::Time::time();
    std::vector<Vector3> places;
    for (const Engine::GameObject* piece : pieces) places.push_back(piece->transform().position());
    // With the hero gone, it cannot push the pieces while their own movement is measured.
    Engine::Destroy(&hero->gameObject());
    RunGameTime(4.95f);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_GT((pieces[i]->transform().position() - places[i]).magnitude(), 0.5f) << "set loose";
      EXPECT_EQ(pieces[i]->transform().localScale(), scales[i]) << "whole until 5 s";
    }
    RunGameTime(broke + 5.25f - Engine::Time::time());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // A ratio, because pieces may start at different scales. Half of the shrink has passed at
      // 5.25 s, where a linear one would leave 0.5.
      const float left = pieces[i]->transform().localScale().x / scales[i].x;
      EXPECT_GT(left, 0.0f);
      EXPECT_LT(left, 0.5f) << "past halfway at half time: the default ease-out";
    }
    // The end is at 5.5 s; the extra 0.02 s is a little more than one frame.
    RunGameTime(broke + 5.52f - Engine::Time::time());
    for (const Engine::GameObject* piece : pieces) EXPECT_EQ(piece->transform().localScale(), Vector3::zero());
    Engine::Destroy(&prop->gameObject());
    Step();
  }
}

TEST_F(PropsTest, ABrokenPropsPiecesDestroyedWithTheLevelAreSkipped) {
  Blocks::BreakableBox* box = SpawnBlock<Blocks::BreakableBox>("BreakableBox", {0, 0.5f, 0});
  Step();
  box->Break();
  RunGameTime(1.0f);
  // The pieces go with their parent 1 s after the break, before the shrink due at 5 s. The next
  // run carries the clock to 6 s, past the shrink's start and end.
  Engine::Destroy(&box->gameObject());
  RunGameTime(5.0f);
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

TEST_F(PropsTest, BreakableObjectsShatterAsTheHeroPassesWithTheirOwnBodyAndPiecesOnTheDeadLayer) {
  Blocks::BreakableObjects* prop = SpawnBlock<Blocks::BreakableObjects>("BreakableObjects", {0, 0.5f, 0});
  const Engine::Rigidbody* own = prop->GetComponent<Engine::Rigidbody>();
  ASSERT_NE(own, nullptr);
  Characters::Enemy* enemy = PlaceEnemy({4, 0, 0});
  Characters::Hero* hero = PlaceHero({-4, 0, 0});
  Step();
  enemy->transform().SetPosition({0, 0, 0});
  RunGameTime(0.2f);
  EXPECT_FALSE(prop->IsBroken()) << "only the hero breaks it";
  Engine::Destroy(&enemy->gameObject());
  hero->transform().SetPosition({0, 0, 0});
  RunGameTime(0.2f);
  ASSERT_TRUE(prop->IsBroken());
  EXPECT_FALSE(prop->GetComponent<Engine::Collider>()->enabled());
  EXPECT_FALSE(own->isKinematic()) << "its own body is a piece too";
  // Here the pieces change to the Dead layer, while the box's pieces keep theirs.
  for (const Engine::GameObject* piece : Pieces(prop->gameObject())) {
    EXPECT_FALSE(piece->GetComponent<Engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(piece->GetComponent<Engine::Collider>()->isTrigger());
    EXPECT_EQ(piece->layer(), Engine::LayerMask::NameToLayer("Dead"));
  }
  EXPECT_EQ(Effects(), std::vector<std::string>{"WoodenBridgeBreak"});
}

// Asks SpawnBlock for the Outline component instead of a block type, so both prefabs pass through
// the same checks and differ in width alone.
TEST_F(PropsTest, OutlinedPropsDrawABlackOutlineOfTheirVisibleParts) {
  struct Case {
    const char* prefab;
    float width;
  };
  const Case cases[] = {{"OutlineBlock", 0.75f}, {"Wood", 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefab);
    const Engine::Outline* outline = SpawnBlock<Engine::Outline>(c.prefab, {0, 3, 0});
    Step();
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->mode(), Engine::OutlineMode::OutlineVisible);
    EXPECT_EQ(outline->color(), Engine::Color::black());
    EXPECT_FLOAT_EQ(outline->width(), c.width);
  }
}

class PropsLevelTest : public Testing::BlocksTest {
 protected:
  // A destructor runs even when an ASSERT ends the test early, so the props template does not stay
  // set for later tests.
  ~PropsLevelTest() override { Managers::LevelManager::UseTemplateForEveryLevel(""); }
};

// The test level holds each moving, breakable and outlined prop; the hero's run breaks the box.
TEST_F(PropsLevelTest, ThePropsTestLevelPlaysWithEachPropAndTheHerosRunBreaksTheBox) {
  Managers::LevelManager& levels = *Managers::LevelManager::Instance();
  // The template is named before SetUp so that level 1 uses it. The 0.1 s afterwards gives the
  // load time to finish before levelLoaded is read.
  Managers::LevelManager::UseTemplateForEveryLevel("Tests/Levels/Props");
  levels.SetUp(1);
  RunGameTime(0.1f);
  ASSERT_TRUE(levels.levelLoaded);
  ASSERT_TRUE(levels.currentHero);
  const Engine::GameObject& level = levels.currentDynamicObjects->gameObject();
  auto* box = level.GetComponentInChildren<Blocks::BreakableBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::BreakableObjects>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::MovableBlock>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::RotatableBlock>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::OutlineBlock>(), nullptr);
  EXPECT_NE(level.GetComponentInChildren<Blocks::Wood>(), nullptr);
  // The same offset as in the box test, where the box is at (0, 0.5, 0) and the hero touches it
  // from (-0.6, 0, 0).
  levels.currentHero->transform().SetPosition(box->transform().position() + Vector3(-0.6f, -0.5f, 0));
  RunGameTime(0.2f);
  EXPECT_TRUE(box->IsBroken());
  EXPECT_FALSE(log().ContainsSubstring("", Engine::LogType::Error));
}

}  // namespace
