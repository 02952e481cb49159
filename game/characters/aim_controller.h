#pragma once

#include <utility>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/rendering/line_renderer.h"
#include "game/core/scene_instance.h"

namespace Characters {

class Hero;

// Turns the first touch into a shot: a press slows time and shows the aim pointer beside the
// hero, a drag steers the aim from an anchor 20 pixels behind the first touch, and a release
// restores time and hands the aim line to the hero. While aiming, a line runs from the chest
// along the aim to the wall the shot will reach.
class AimController : public Engine::Behaviour, public Korvo::SceneInstance<AimController> {
 public:
  void ActiveAim() { active = true; }
  // The hero the shots are for; its look-at solver follows the aim's far point.
  void SetHero(Hero* hero);
  Hero* hero() const;
  // Ends a hold without a shot and hides the pointer; time and the look-at stay as they are.
  void DisableAim();
  // A touch that started aiming is held.
  bool IsAiming() const { return _isHolding; }

  // The aim pointer, shown while aiming; its up axis shows the aim.
  Engine::Ref<Engine::GameObject> pointer;
  // The line to where the shot will go, kept up to date while aiming (shown with the pointer
  // when it is under it); may be empty.
  Engine::Ref<Engine::LineRenderer> aimLine;
  // Moved to the aim's far point for the hero's look-at solver.
  Engine::Ref<Engine::GameObject> lookAtTarget;
  // Interface elements on which a press does not aim.
  std::vector<Engine::Ref<Engine::GameObject>> disableAimUiElements;
  // Aiming is accepted.
  bool active = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The press is not on a listed interface element (only the hit elements themselves count).
  bool CheckAimAvailable() const;
  // The anchor in screen pixels and the first aim direction, from the chest to the touch.
  std::pair<Engine::Vector2, Engine::Vector2> GetAnchors() const;
  // The near and far point of the aim line, 0.25 and 1.5 units from the chest.
  std::pair<Engine::Vector2, Engine::Vector2> GetLinePoints() const;
  // The screen direction from the anchor to the touch.
  Engine::Vector2 GetAnchorDir() const;
  Engine::Vector3 ChestPosition() const;
  void SetPointerShown(bool value);
  // Lays the aim line from the chest along the aim to the first wall (or its full length).
  void UpdateAimLine();

  Engine::Ref<Engine::Camera> _camera;
  Engine::Ref<Hero> _hero;
  Engine::Vector2 _from;
  Engine::Vector2 _to;
  Engine::Vector2 _anchorPos;
  Engine::Vector2 _anchorDir;
  bool _isHolding = false;
};

}  // namespace Characters
