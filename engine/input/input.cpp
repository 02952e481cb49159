/*
 * Answers static pointer queries by forwarding them to the current runtime's InputSystem. The
 * system is looked up on each call, so nothing is cached here, and the answers change when its
 * OnInput runs.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"
#include "engine/input/input_system.h"

namespace Engine {
namespace {
constexpr float kAxisPerPixel = 0.1f;
InputSystem& State() { return Runtime::Current().GetSystem<InputSystem>(); }
}  // namespace

// The button is tested first, so other buttons give false without touching the runtime.
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().buttonDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && State().buttonHeld(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && State().buttonUp(); }
Vector2 Input::mousePosition() { return State().position(); }

float Input::GetAxis(std::string_view axisName) {
  // A move of 25 pixels to the right gives 2.5.
  if (axisName == "Mouse X") return State().delta().x * kAxisPerPixel;
  if (axisName == "Mouse Y") return State().delta().y * kAxisPerPixel;
  Debug::LogError("Input axis " + std::string(axisName) + " is not set up");
  return 0.0f;
}

}  // namespace Engine
