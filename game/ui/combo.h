#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/tasks/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/core/sfx.h"

namespace Ui {

// The kill-streak banner: first blood at the first kill, then a banner and a call-out for each
// kill that comes within MinComboTime of the one before, hiding 1 s after the last banner.
class Combo : public Engine::Behaviour {
 public:
  static constexpr float MinComboTime = 2.0f;
  static constexpr float ShowTime = 0.1f;
  static constexpr float HideDelay = 1.0f;
  static constexpr float HideTime = 0.2f;

  // Banner hidden at once, no streak, the clock stopped.
  void ResetCombo();
  void OnEnemyDead();
  void FirstBlood();
  void ShowCombo();
  Korvo::Sfx GetSfx() const;
  Engine::Routine HideCombo();

  int comboCount() const { return _comboCount; }
  float timer() const { return _timer; }

  // The banners of streaks of 2, 3, 4 and 5 kills.
  std::vector<std::string> comboSprites;
  // The banner of a streak of 6 or more.
  std::string legendarySprite;

 protected:
  void Awake() override;
  void Start() override { ResetCombo(); }
  void Update() override;

 private:
  Engine::Image* image();
  // Kills the banner's running fades and growths, so a new step is not undone by an old one.
  void KillTweens();
  void TweenBanner(float to, float duration);

  Engine::Ref<Engine::Image> _image;
  float _timer = 0.0f;
  bool _isFirstBlood = false;
  bool _startCount = false;
  int _comboCount = 0;
  Engine::RoutineHandle _hideComboRoutine;
  Engine::Tween _alphaTween;
  Engine::Tween _scaleTween;
};

}  // namespace Ui
