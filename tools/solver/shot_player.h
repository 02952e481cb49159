#pragma once

#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/scripted_input.h"

namespace Solver {

// How a shot ended.
enum class ShotOutcome {
  NoMove,  // the hero did not move: the state is as before
  Idle,    // the hero stands idle again, the level goes on
  Won,     // the level is won
  Lost,    // the hero died
  Stuck,   // no idle within the time allowed
};

// Plays touches on the running game as a player would: taps, and shots along a direction from
// the hero's chest, each followed to the next idle, the win or the hero's death. Every touch
// it makes can be kept, with its frame, to be written as a touches file.
class ShotPlayer {
 public:
  // Frames of 1/60 s, as the game program steps them.
  static constexpr float FrameTime = 1.0f / 60.0f;

  // `record`, when given, receives every touch made.
  explicit ShotPlayer(Engine::Runtime& runtime, std::vector<Engine::ScriptedInput::Step>* record = nullptr)
      : runtime_(runtime), record_(record) {}

  // Runs frames until the hero stands idle, time runs at its normal pace (or slowed by the
  // hero's warning of a danger, which lasts until the next shot) and the camera has come to
  // rest; false when that does not happen within `maxSeconds`.
  bool Settle(float maxSeconds = 6.0f);
  // Presses at the pixel, and releases two frames later.
  void Tap(float x, float y);
  // Aims from the chest at `angle` degrees (0 along +x, counter-clockwise), lets go and follows
  // the move to its end.
  ShotOutcome Shoot(float angle);
  // Lets time run with no touch for two seconds and then while the hero is warned of a danger,
  // as a player who does not react: the hero's death, the win, or the next idle without a
  // warning.
  ShotOutcome HoldStill();

 private:
  bool HeroIdle() const;
  // The spider sense shows: a danger is near and time runs slowly until the hero moves.
  bool Warned() const;
  ShotOutcome Ended() const;

  Engine::Runtime& runtime_;
  std::vector<Engine::ScriptedInput::Step>* record_;
};

}  // namespace Solver
