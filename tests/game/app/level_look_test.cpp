/*
 * Checks the look of level 1 by counting pixels near a character instead of comparing whole
 * pictures. The fixture plays the game up to its first level; a test then draws the world into an
 * offscreen frame, projects a world point to a box of pixels and counts those that pass a colour
 * test. Changes to the scene show in a picture after the runtime has run some frames and the world
 * has been drawn again, so tests keep to the order change, run, draw, count.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/platform/platform_system.h"
#include "engine/rendering/material.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen_frame.h"
#include "game/characters/hero.h"
#include "game/enemies/enemy.h"
#include "game/managers/level_manager.h"
#include "first_level.h"
#include "support/engine_fixture.h"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr int Reach = 60;  // pixels around a character's chest that its figure may cover

using Pixel = std::array<Uint8, 4>;

// Level 1 as the game sets it up behind the home screen, and the world drawn as the main
// camera sees it (without the screens over it) at the window's default size.
class LevelLookTest : public Testing::EngineTest {
 protected:
  LevelLookTest() {
    // The data folder and screen size are set before the game starts, so the run to the first
    // level already uses both.
    runtime().GetSystem<Engine::PlatformSystem>().SetDataFolder(dataFolder());
    Engine::FrameDrawer::UseScreenSize(Width, Height);
    Testing::RunToFirstLevel(runtime());
    levels = Managers::LevelManager::Instance();
  }

  void DrawWorld() { drawer_.DrawWorld(); }

  // The box of pixels (top-left origin) around a world point.
  struct Box {
    int x0, y0, x1, y1;
  };
  static Box Around(Engine::Vector3 world) {
    const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
    // Screen points count y from the bottom and pixel rows count from the top, so y is flipped: a
    // screen y of 700 becomes row 260.
    const int x = static_cast<int>(s.x), y = Height - static_cast<int>(s.y);
    // The box is clipped to the picture, its right and bottom edges exclusive: x = 30 gives
    // columns 0 to 89. A point far outside, such as x = 700, gives x0 = 640 and x1 = 540, an empty
    // box that counts 0.
    return {std::max(x - Reach, 0), std::max(y - Reach, 0), std::min(x + Reach, Width), std::min(y + Reach, Height)};
  }
  int Count(const Box& box, const std::function<bool(const Pixel&)>& test) const {
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
      for (int x = box.x0; x < box.x1; ++x) count += test(frame_.PixelAt(x, y));
    return count;
  }
  // A pixel of the colour in any light: its channels a common share of the colour's.
  static std::function<bool(const Pixel&)> ShadeOf(Engine::Color color) {
    return [color](const Pixel& p) {
      // k is the pixel's brightness as a share of the full colour. For the colour (1, 0.5, 0) the
      // pixel (128, 64, 0) gives 192 / 382.5, about 0.5, and each channel then lies within 14 of
      // its expected 128, 64 and 0. The lower bound of 1 keeps black from dividing by zero.
      const float k = (p[0] + p[1] + p[2]) / std::max(255.0f * (color.r + color.g + color.b), 1.0f);
      // Very dark pixels are refused because the tolerance of 14 would let them pass for almost
      // any colour.
      if (k < 0.25f || k > 1.1f) return false;
      const float c[3] = {color.r, color.g, color.b};
      for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - k * 255.0f * c[i]) > 14.0f) return false;
      return true;
    };
  }
  static Engine::Color BodyColour(const Characters::Character& character) {
    const auto* body = character.gameObject().GetComponentInChildren<Engine::SkinnedMeshRenderer>();
    return body && body->sharedMaterial() ? body->sharedMaterial()->color() : Engine::Color::white();
  }

  Managers::LevelManager* levels = nullptr;
  Engine::OffscreenFrame frame_{Width, Height};
  Engine::FrameDrawer drawer_{*frame_.renderer()};  // draws onto frame_'s renderer, so it goes first
};

TEST_F(LevelLookTest, TheHeroIsAFigureInItsSkinColour) {
  ASSERT_TRUE(levels && levels->currentHero);
  const Characters::Hero& hero = *levels->currentHero;
  DrawWorld();
  // An unclipped box holds 120 x 120 = 14400 pixels, so the figure needs to fill little more than
  // 2% of it.
  EXPECT_GT(Count(Around(hero.chest->position()), ShadeOf(BodyColour(hero))), 300);
}

TEST_F(LevelLookTest, TheEnemyOfLevel1IsDrawnAtTheStart) {
  ASSERT_TRUE(levels && !levels->currentEnemies.empty() && levels->currentEnemies[0]);
  const Characters::Enemy& enemy = *levels->currentEnemies[0];
  DrawWorld();
  EXPECT_GT(Count(Around(enemy.chest->position()), ShadeOf(BodyColour(enemy))), 200);
}

TEST_F(LevelLookTest, AWallPoseIsNotAGroundPose) {
  ASSERT_TRUE(levels && levels->currentHero);
  Characters::Hero& hero = *levels->currentHero;
  // The box is fixed before either pose, so both pictures are compared over the same pixels.
  const Box box = Around(hero.transform().position() + Engine::Vector3(0, 0.7f, 0));
  hero.Animator->CrossFade("Ground Idle", 0.0f);
  runtime().RunFor(0.1f);
  DrawWorld();
  std::vector<Pixel> ground;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) ground.push_back(frame_.PixelAt(x, y));
  hero.Animator->CrossFade("Wall Idle", 0.0f);
  runtime().RunFor(0.1f);
  DrawWorld();
  std::size_t i = 0;
  // Count calls the test once per pixel, row by row, in the order that filled ground; i pairs the
  // pixels only as long as both loops keep that order.
  const int changed = Count(box, [&](const Pixel& p) { return p != ground[i++]; });
  EXPECT_GT(changed, 150) << "the limbs lie elsewhere";
}

TEST_F(LevelLookTest, AKillsEffectsAreGoneTwoSecondsLater) {
  ASSERT_TRUE(levels && !levels->currentEnemies.empty() && levels->currentEnemies[0]);
  Characters::Enemy& enemy = *levels->currentEnemies[0];
  const Box box = Around(enemy.transform().position() + Engine::Vector3(0, 1.0f, 0));
  DrawWorld();
  std::vector<Pixel> before;
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) before.push_back(frame_.PixelAt(x, y));
  const auto red = [](const Pixel& p) { return p[0] > 120 && p[1] < 80 && p[2] < 80; };
  // The level may hold red of its own, so later counts are judged against this one.
  const int redBefore = Count(box, red);
  enemy.SetDead();
  enemy.AddAffectAfterHit(enemy.transform().position());
  runtime().RunFor(0.2f);
  DrawWorld();
  EXPECT_GT(Count(box, red), redBefore + 50) << "blood and the pop-up show at the kill";
  // With the 0.2 s already run, this makes two seconds since the kill.
  runtime().RunFor(1.8f);
  DrawWorld();
  EXPECT_LE(Count(box, red), redBefore + 10) << "nothing red stays";
}

}  // namespace
