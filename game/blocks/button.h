#pragma once

#include <map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "game/blocks/block.h"

namespace Blocks {

// A switch that characters step on: each character's entry toggles it and the prop linked to
// it, with the button's sound, and moves its cap between its rest and pressed places.
class Button final : public Block {
 public:
  // Switches the linked prop on (off with a negative link) and presses the cap.
  void Enable(bool playSfx) override;
  // Switches the linked prop the opposite way and lifts the cap.
  void Disable(bool playSfx) override;

  // The prop switched (level data; may be none).
  Engine::Ref<Block> block;
  // The button's on state switches the linked prop on; false: off.
  bool blockStatusPositive = true;
  // Seconds of the cap's travel.
  float duration = 0.1f;
  // The moving cap.
  Engine::Ref<Engine::GameObject> buttonImage;
  // The cap's local position when pressed.
  Engine::Vector3 collapsePosition;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void MoveCap(Engine::Vector3 localPosition) const;

  Engine::Vector3 _initButtonImagePosition;
  // The tagged colliders inside, by the object of the character they belong to: a character
  // whose several colliders enter toggles the button once.
  std::map<const Engine::GameObject*, std::vector<Engine::Ref<Engine::Collider>>> _inside;
};

}  // namespace Blocks
