#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "game/enemies/enemy_properties/enemy_property.h"
#include "game/enemies/enemy_properties/i_boss_property.h"
#include "game/ui/boss/boss_hp.h"

namespace Characters::EnemyProperties {

// A boss's hit points and the order of steps of one hit, its countdown bar before each strike,
// its sound lists and the turning of its visible model.
class BossProperty : public EnemyProperty<IBossProperty> {
 public:
  // One hit: the countdown stops, the hit reaction starts, a hit point and a bar segment go,
  // and the boss dies at none left or bleeds, cries and shakes the camera.
  virtual void AddDamage();
  // Fills the countdown bar from empty to full over `time` seconds of game time.
  virtual void RunCountDown(float time);
  // Empties the countdown bar; a running countdown fills on.
  virtual void ResetCountDown();
  // Stops the countdown for good and empties the bar.
  virtual void CancelActions();
  // Sets the boss's flag and snaps only the visible model to the chosen facing.
  virtual void Flip(bool val);
  int CurrentHp() const { return _currentHp; }
  const Engine::Tween& CountDownTweener() const { return _countDownTweener; }

  int hp = 3;
  Engine::Ref<Ui::Boss::BossHp> bossHp;
  Engine::Ref<Engine::Image> countDownImage;
  std::vector<const Engine::AudioClip*> hurtSfx;
  std::vector<const Engine::AudioClip*> dieSfx;
  std::vector<const Engine::AudioClip*> idleSfx;
  Engine::Ref<Engine::Transform> mainModel;

  static constexpr float HurtShakeIntensity = 1.0f;
  static constexpr float HurtShakeTime = 0.1f;

 protected:
  void OnAwake() override;

 private:
  int _currentHp = 0;
  Engine::Tween _countDownTweener;
};

}  // namespace Characters::EnemyProperties
