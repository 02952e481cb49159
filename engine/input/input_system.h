#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/system.h"
#include "engine/input/input_backend.h"
#include "engine/math/vector2.h"

namespace Engine {

class Runtime;

// The frame's pointer state (the first touch), built in the input phase from a backend.
// At most one change of the button is reported per frame: a press and a release that arrive
// in one frame are reported as down in that frame and up in the next, and the inputs after
// the second change wait for the following frame.
class InputSystem final : public System {
 public:
  explicit InputSystem(Runtime& runtime);

  // The backend read from the next input phase on; null reads nothing.
  void SetBackend(std::unique_ptr<InputBackend> backend) { backend_ = std::move(backend); }
  InputBackend* backend() const { return backend_.get(); }

  bool buttonDown() const { return down_; }
  bool buttonHeld() const { return held_; }
  bool buttonUp() const { return up_; }
  Vector2 position() const { return position_; }
  // The pointer's movement in pixels since the previous frame; a press starts it afresh at
  // the pressed point, so the press frame counts only the moves after the press.
  Vector2 delta() const { return position_ - previousPosition_; }

  void OnInput() override;

 private:
  // Applies one input; false when it would be a second button change this frame.
  bool Apply(const PointerInput& input);

  Runtime& runtime_;
  std::unique_ptr<InputBackend> backend_;
  std::deque<PointerInput> waiting_;
  std::vector<PointerInput> polled_;
  bool held_ = false;
  bool down_ = false;
  bool up_ = false;
  Vector2 position_;
  Vector2 previousPosition_;
};

}  // namespace Engine
