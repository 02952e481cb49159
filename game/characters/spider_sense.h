#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/tasks/task.h"

namespace Weapons {

// The danger marks over the hero's head: shown while a danger warning is on, kept upright
// against the head's turn, and swinging back and forth without a break while they exist.
class SpiderSense : public Engine::Behaviour {
 public:
  // Shows or hides the marks' own object; the swing goes on either way.
  void SetActive(bool value) { gameObject().SetActive(value); }
  // The endless swing of every mark: a cycle starts every 0.04 s of game time.
  Engine::Task<> PlayAnim();
  // One mark to 10 degrees one side of its rest angle, then 10 degrees the other side.
  Engine::Task<> PlayItemAnim(int index);

  Engine::Ref<Engine::Transform> head;
  std::vector<Engine::Ref<Engine::GameObject>> items;

 protected:
  void Start() override { PlayAnim().Forget(); }
  void Update() override;

 private:
  Engine::Task<> SwingTo(int index, float offset);

  std::vector<Engine::Vector3> _initRotations;
};

}  // namespace Weapons
