/*
 * Opens and closes a gate by tweening its scale and position together. Awake records the closed
 * pose, which Enable returns to, so it must run before any move. The collider switches at once,
 * while the visible move takes `duration` seconds.
 */
#include "game/blocks/gate.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tween/tweens.h"
#include "game/managers/sound_manager.h"

namespace Blocks {
namespace {

const Engine::Declaration<Gate> gateDeclaration = Engine::Declaration<Gate>("Gate")
                                                      .Base<Block>()
                                                      .Field("duration", &Gate::duration)
                                                      .Field("collapse", &Gate::collapse)
                                                      .Field("sfx", &Gate::sfx);

}  // namespace

void Gate::Awake() {
  // A gate starts closed whatever its data says.
  enable = true;
  _collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
  _initScale = transform().localScale();
  _initPosition = transform().position();
}

void Gate::Enable(bool playSfx) {
  enable = true;
  if (_collider) _collider->SetEnabled(true);
  MoveTo(_initScale, _initPosition, playSfx);
}

void Gate::Disable(bool playSfx) {
  enable = false;
  if (_collider) _collider->SetEnabled(false);
  // Only the height goes: a closed scale of (2, 3, 1) becomes (2, 0, 1).
  const Engine::Vector3 flat(_initScale.x, 0.0f, _initScale.z);
  // Without a collapse point the gate flattens where it is.
  MoveTo(flat, collapse ? collapse->position() : transform().position(), playSfx);
}

void Gate::MoveTo(Engine::Vector3 localScale, Engine::Vector3 position, bool playSfx) {
  Engine::Tweens::Scale(transform(), localScale, duration);
  // The gate may be gone when the tween ends, so the callback holds a reference it can test
  // instead of a bare `this`.
  Engine::Tweens::Move(transform(), position, duration).OnComplete([gate = Engine::Ref<Gate>(this), playSfx] {
    if (!gate || !playSfx) return;
    if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlaySfx(gate->sfx, 1.0f);
  });
}

}  // namespace Blocks
