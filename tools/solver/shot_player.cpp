#include "tools/solver/shot_player.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "game/characters/hero.h"
#include "game/managers/game_manager.h"
#include "game/managers/level_manager.h"

namespace Solver {
namespace {

// The aim point lies this far from the chest (world units); about a hundred pixels.
constexpr float AimReach = 1.0f;
// Frames between the press and the release of a touch.
constexpr int HoldFrames = 2;
// Frames after the release within which a shot that moves the hero has started it.
constexpr int StartFrames = 6;
// Game seconds a move may take to end.
constexpr float MoveSeconds = 10.0f;
// Frames a hold lasts at least (a shot, a blow or a missile on its way may not have warned the
// hero yet), and seconds of frames it may last under a warning.
constexpr int StillFrames = 120;
constexpr float HoldSeconds = 6.0f;
// Movement per frame under which the hero and the camera count as at rest.
constexpr float Still = 1e-4f;

Characters::Hero* CurrentHero() {
  const Managers::LevelManager* levels = Managers::LevelManager::Instance();
  return levels ? levels->currentHero.get() : nullptr;
}

Engine::Vector3 CameraPosition() {
  const Engine::Camera* camera = Engine::Camera::main();
  return camera ? camera->transform().position() : Engine::Vector3();
}

}  // namespace

bool ShotPlayer::HeroIdle() const {
  const Characters::Hero* hero = CurrentHero();
  return hero && !hero->isDead && !hero->IsMoving() && hero->CurrentAnimationState.ends_with("Idle");
}

bool ShotPlayer::Warned() const {
  const Characters::Hero* hero = CurrentHero();
  return hero && hero->spiderSense && hero->spiderSense->gameObject().activeSelf();
}

ShotOutcome ShotPlayer::Ended() const {
  const Characters::Hero* hero = CurrentHero();
  if (!hero || hero->isDead) return ShotOutcome::Lost;
  const Managers::GameManager* game = Managers::GameManager::Instance();
  if (game && game->finishLevel) return ShotOutcome::Won;
  return ShotOutcome::Idle;
}

bool ShotPlayer::Settle(float maxSeconds) {
  Engine::Vector3 camera = CameraPosition();
  Engine::Vector3 hero = CurrentHero() ? CurrentHero()->transform().position() : Engine::Vector3();
  return runtime_.RunUntil(
      [&] {
        const Engine::Vector3 nowCamera = CameraPosition();
        const Engine::Vector3 nowHero = CurrentHero() ? CurrentHero()->transform().position() : Engine::Vector3();
        const bool still = (nowCamera - camera).magnitude() < Still && (nowHero - hero).magnitude() < Still;
        camera = nowCamera;
        hero = nowHero;
        return still && HeroIdle() && (Engine::Time::timeScale() == 1.0f || Warned());
      },
      maxSeconds, FrameTime);
}

void ShotPlayer::Tap(float x, float y) {
  const int frame = Engine::Time::frameCount();
  Engine::ScriptedInput script;
  script.AtFrame(frame + 1, Engine::PointerAction::Press, x, y)
      .AtFrame(frame + 1 + HoldFrames, Engine::PointerAction::Release, x, y);
  if (record_) record_->insert(record_->end(), script.steps().begin(), script.steps().end());
  runtime_.GetSystem<Engine::InputSystem>().SetBackend(std::make_unique<Engine::ScriptedInput>(std::move(script)));
  for (int i = 0; i <= HoldFrames; ++i) runtime_.Step(FrameTime);
}

ShotOutcome ShotPlayer::Shoot(float angle) {
  const Characters::Hero* hero = CurrentHero();
  const Engine::Camera* camera = Engine::Camera::main();
  if (!hero || !camera || !hero->chest) return ShotOutcome::NoMove;
  const float radians = angle * std::numbers::pi_v<float> / 180.0f;
  const Engine::Vector3 aim = hero->chest->position() + Engine::Vector3(std::cos(radians), std::sin(radians), 0.0f) * AimReach;
  const Engine::Vector3 pixel = camera->WorldToScreenPoint(aim);
  Tap(pixel.x, pixel.y);
  bool moved = false;
  for (int i = 0; i < StartFrames && !moved; ++i) {
    moved = CurrentHero() && CurrentHero()->IsMoving();
    if (!moved) runtime_.Step(FrameTime);
  }
  if (!moved && Ended() == ShotOutcome::Idle) return ShotOutcome::NoMove;
  const bool rested = runtime_.RunUntil([this] { return Ended() != ShotOutcome::Idle || HeroIdle(); }, MoveSeconds, FrameTime);
  if (const ShotOutcome end = Ended(); end != ShotOutcome::Idle) return end;
  if (!rested || !Settle()) return ShotOutcome::Stuck;
  return Ended();
}

ShotOutcome ShotPlayer::HoldStill() {
  if (Ended() != ShotOutcome::Idle) return Ended();
  int frames = 0;
  const bool ended = runtime_.RunUntil(
      [&] { return Ended() != ShotOutcome::Idle || (++frames >= StillFrames && !Warned()); }, HoldSeconds, FrameTime);
  if (const ShotOutcome end = Ended(); end != ShotOutcome::Idle) return end;
  if (!ended || !Settle()) return ShotOutcome::Stuck;
  return Ended();
}

}  // namespace Solver
