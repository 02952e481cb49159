/*
 * Counts kills that follow each other closely and shows a banner with a sound for streaks of two
 * or more. Update runs the clock from the first kill on, OnEnemyDead reads and restarts it, and
 * ShowCombo swaps the sprite, grows the banner and starts the routine that hides it. ResetCombo
 * puts the count and the clock back to where they stood before the first kill.
 */
#include "game/ui/combo.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/managers/sound_manager.h"
#include "game/ui/fader.h"

namespace Ui {
namespace {

const Engine::Declaration<Combo> comboDeclaration = Engine::Declaration<Combo>("Combo")
                                                        .Field("comboSprites", &Combo::comboSprites)
                                                        .Field("legendarySprite", &Combo::legendarySprite);

void PlaySfx(Korvo::Sfx sfx) {
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(sfx, 1.0f);
}

}  // namespace

void Combo::Awake() { _image = GetComponent<Engine::Image>(); }

Engine::Image* Combo::image() {
  // Repeated until it succeeds, so a call that comes before Awake still finds the image.
  if (!_image) _image = GetComponent<Engine::Image>();
  return _image.get();
}

void Combo::Update() {
  if (_startCount) _timer += Engine::Time::deltaTime();
}

void Combo::ResetCombo() {
  // Killed first, or a running tween would write over the zeros set next.
  KillTweens();
  if (Engine::Image* banner = image()) Fader::SetAlpha(*banner, 0.0f);
  Fader::SetScale(transform(), 0.0f);
  _timer = 0.0f;
  _isFirstBlood = false;
  _startCount = false;
  _comboCount = 0;
}

void Combo::OnEnemyDead() {
  if (!_isFirstBlood) {
    FirstBlood();
    _startCount = true;
  }
  // Kills at 0, 1 and 2 seconds count 1, 2 and 3: no banner, then DoubleKill, then TripleKill.
  ++_comboCount;
  if (_timer > MinComboTime) {
    _comboCount = 0;
  } else if (_comboCount >= 2) {
    ShowCombo();
  }
  _timer = 0.0f;
}

void Combo::FirstBlood() {
  _isFirstBlood = true;
  PlaySfx(Korvo::Sfx::FirstBlood);
}

void Combo::ShowCombo() {
  Engine::Image* banner = image();
  if (banner) {
    const std::size_t index = static_cast<std::size_t>(_comboCount - 2);
    // Two kills take sprite 0 and five take sprite 3; a list too short for the streak falls back
    // to the legendary sprite.
    banner->sprite = _comboCount >= 6 || index >= comboSprites.size() ? legendarySprite : comboSprites[index];
    Fader::SetAlpha(*banner, 0.0f);
  }
  Fader::SetScale(transform(), 0.0f);
  TweenBanner(1.0f, ShowTime);
  PlaySfx(GetSfx());
  // The hide still waiting from the banner before would cut this one short.
  StopRoutine(_hideComboRoutine);
  _hideComboRoutine = StartRoutine(HideCombo());
}

Korvo::Sfx Combo::GetSfx() const {
  switch (_comboCount) {
    case 2: return Korvo::Sfx::DoubleKill;
    case 3: return Korvo::Sfx::TripleKill;
    case 4: return Korvo::Sfx::QuadraKill;
    case 5: return Korvo::Sfx::PentaKill;
    default: return Korvo::Sfx::LegendaryKill;
  }
}

Engine::Routine Combo::HideCombo() {
  co_await Engine::WaitForSeconds(HideDelay);
  TweenBanner(0.0f, HideTime);
}

void Combo::KillTweens() {
  _alphaTween.Kill();
  _scaleTween.Kill();
}

void Combo::TweenBanner(float to, float duration) {
  KillTweens();
  if (Engine::Image* banner = image()) _alphaTween = Fader::Fade(*banner, to, duration);
  _scaleTween = Fader::Scale(transform(), to, duration);
}

}  // namespace Ui
