#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/physics/collision.h"
#include "game/blocks/breakable.h"

namespace Blocks {

// A box that shatters when the hero runs into it, or when a bomb or a shock wave breaks it: its
// own body stops, its pieces are flung from where they lie and spin, each keeping its layer.
class BreakableBox final : public Breakable {
 public:
  // Breaks it once; a later call does nothing.
  void Break();

  // One is played at random at the break.
  std::vector<const Engine::AudioClip*> breakSfx;

  static constexpr float ExplosionForce = 300.0f;
  static constexpr float ExplosionRadius = 5.0f;

 protected:
  void Awake() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;

 private:
  Engine::Ref<Engine::Rigidbody> _rigidbody;
  Engine::Ref<Engine::Collider> _collider;
};

}  // namespace Blocks
