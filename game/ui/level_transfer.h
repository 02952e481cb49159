#pragma once

#include <functional>

#include "engine/core/behaviour.h"
#include "engine/tasks/routine.h"

namespace Ui {

// The overlay that covers the screen while the level underneath is swapped, then opens again;
// its object is off while idle.
class LevelTransfer : public Engine::Behaviour {
 public:
  // Switches the overlay on, covers, holds `idleTime` seconds, runs the action (if any),
  // waits 0.2 s and opens; the overlay switches itself off once open.
  void Play(float idleTime, std::function<void()> loadAction);
  void Show();
  void Close();

  float showDuration = 0.3f;
  float closeDuration = 0.2f;
  // Between the start of the show and the start of the close.
  bool isShowing = false;

  static constexpr float CloseDelay = 0.2f;

 private:
  Engine::Routine PlayRoutine(float idleTime, std::function<void()> loadAction);
};

}  // namespace Ui
