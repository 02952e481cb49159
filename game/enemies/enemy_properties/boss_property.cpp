/*
 * Carries a boss through its hits and drives its countdown bar. AddDamage is the centre: it stops
 * the countdown, starts the boss's own Hit reaction through IBossProperty, takes a hit point, and
 * then either kills the enemy or plays the hurt effects. The enemy has to be bound first, since
 * binding is what fills the hit points.
 */
#include "game/enemies/enemy_properties/boss_property.h"

#include "engine/data/declaration.h"
#include "engine/tween/tweens.h"
#include "game/core/effect_type.h"
#include "game/enemies/enemy.h"
#include "game/managers/camera_manager.h"
#include "game/managers/sound_manager.h"
#include "game/managers/vfx_manager.h"

namespace Characters::EnemyProperties {
namespace {

const Engine::Declaration<BossProperty> bossPropertyDeclaration = Engine::Declaration<BossProperty>("BossProperty")
                                                                      .Base<EnemyProperty<>>()
                                                                      .Field("hp", &BossProperty::hp)
                                                                      .Field("bossHp", &BossProperty::bossHp)
                                                                      .Field("countDownImage", &BossProperty::countDownImage)
                                                                      .Field("hurtSfx", &BossProperty::hurtSfx)
                                                                      .Field("dieSfx", &BossProperty::dieSfx)
                                                                      .Field("idleSfx", &BossProperty::idleSfx)
                                                                      .Field("mainModel", &BossProperty::mainModel);

}  // namespace

// Until SetEnemy has led here the count is 0, and AddDamage ignores hits.
void BossProperty::OnAwake() { _currentHp = hp; }

void BossProperty::AddDamage() {
  // With hp 3 the count goes 3, 2, 1, 0; the third hit kills and a fourth stops here, so SetDead
  // is not called again from this method.
  if (_currentHp < 1) return;
  CancelActions();
  // The reaction begins while the hit point is still counted.
  if (IBossProperty* boss = property()) boss->Hit().Forget();
  --_currentHp;
  if (bossHp) bossHp->OnAddDamage();
  if (!enemy) return;
  if (_currentHp == 0) {
    // The killing blow returns early, leaving out the blood, hurt sound and shake.
    enemy->SetDead();
    return;
  }
  if (Managers::VfxManager* effects = Managers::VfxManager::Instance(); effects && enemy->chest)
    effects->AddEffect(enemy->chest->position(), Korvo::EffectType::Blood);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(hurtSfx, 1.0f);
  if (Managers::CameraManager* cameras = Managers::CameraManager::Instance())
    cameras->Shake(HurtShakeIntensity, HurtShakeTime);
}

void BossProperty::RunCountDown(float time) {
  if (!countDownImage) return;
  Engine::Image* image = countDownImage.get();
  image->SetFillAmount(0.0f);
  // The fill is linear: with a time of 0.5 the bar is half full after 0.25 s.
  _countDownTweener = Engine::Tweens::To([image] { return image->fillAmount(); },
                                         [image](float amount) { image->SetFillAmount(amount); }, 1.0f, time, image)
                          .SetEase(Engine::Ease::Linear);
}

void BossProperty::ResetCountDown() {
  if (countDownImage) countDownImage->SetFillAmount(0.0f);
}

void BossProperty::CancelActions() {
  // The tween goes first, because a live one would write its own amount over the emptied bar.
  _countDownTweener.Kill();
  ResetCountDown();
}

void BossProperty::Flip(bool val) {
  if (!enemy) return;
  enemy->isFlip = val;
  // Turns the model alone, where Enemy::Flip turns the enemy's whole transform.
  if (enemy->faceRotations.size() == 2 && mainModel)
    Engine::Tweens::Rotate(*mainModel, enemy->faceRotations[val ? 1 : 0], 0.0f).SetEase(Engine::Ease::Linear);
}

}  // namespace Characters::EnemyProperties
