#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "game/blocks/block.h"

namespace Blocks {

// A gate a button opens and closes: closed it stands solid where it was made; open it shrinks
// to nothing in height towards its collapse point. Each move ends with one of its sounds.
class Gate final : public Block {
 public:
  // Closes it: solid, back to its first scale and place.
  void Enable(bool playSfx) override;
  // Opens it: not solid, flattened at the collapse point.
  void Disable(bool playSfx) override;

  // Seconds of a move.
  float duration = 0.2f;
  // Where the open gate goes (level data).
  Engine::Ref<Engine::Transform> collapse;
  // One is played at random when a move ends with sound.
  std::vector<const Engine::AudioClip*> sfx;

 protected:
  void Awake() override;

 private:
  void MoveTo(Engine::Vector3 localScale, Engine::Vector3 position, bool playSfx);

  Engine::Ref<Engine::Collider> _collider;
  Engine::Vector3 _initScale;
  Engine::Vector3 _initPosition;
};

}  // namespace Blocks
