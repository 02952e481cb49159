#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/math/vector3.h"
#include "game/blocks/breakable.h"

namespace Blocks {

// A prop that shatters when the hero passes through its trigger: every body under it, its own
// too, is pushed away from where the hero touched and spins; the pieces move to the layer
// "Dead".
class BreakableObjects final : public Breakable {
 public:
  // Breaks it once, pushing the pieces away from `collisionPoint`; a later call does nothing.
  void Break(Engine::Vector3 collisionPoint);

  // One is played at random at the break.
  std::vector<const Engine::AudioClip*> audioClips;

  static constexpr float ExplosionForce = 15.0f;
  static constexpr float ExplosionRadius = 5.0f;

 protected:
  void Awake() override;
  void OnTriggerEnter(Engine::Collider& other) override;

 private:
  Engine::Ref<Engine::Collider> _collider;
};

}  // namespace Blocks
