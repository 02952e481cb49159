#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rendering/line_renderer.h"
#include "game/blocks/audio_loop_block.h"

namespace Blocks {

// A beam along the prop's right axis that kills the character it rests on and sets off a bomb
// it rests on. With a cycle it is on for `cycle` seconds of game time, then off as long.
class Laser final : public AudioLoopBlock {
 public:
  // Casts the beam, draws it to what it meets (100 units without a hit) and strikes that.
  void Shoot();
  // Shows the line from `start` to `end` (world positions) and keeps its ends.
  void DrawLine(Engine::Vector3 start, Engine::Vector3 end);
  // Hides the line and both end effects.
  void Disable();
  // Scrolls the line's shared material and fits its tiling to the line's length.
  void PlayLaserAnim() const;

  // Seconds on and seconds off; 0: always on.
  float cycle = 2.0f;
  Engine::Ref<Engine::LineRenderer> lineRenderer;
  // The effects at the beam's source and at its impact point.
  Engine::Ref<Engine::GameObject> laserStart;
  Engine::Ref<Engine::GameObject> laserEnd;

  static constexpr float MissLength = 100.0f;
  // Texture units a second the beam's material scrolls by.
  static constexpr float ScrollSpeed = -8.0f;
  // World units a texture repeat spans.
  static constexpr float TileLength = 3.0f;

 protected:
  void Update() override;

 private:
  static void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown);

  Engine::Vector3 _startPos;
  Engine::Vector3 _endPos;
  bool _active = true;
  float _timer = 0.0f;
};

}  // namespace Blocks
