#include "game/core/application.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"

namespace Korvo {

int Application::RunHeadless(float seconds) {
  Engine::Runtime runtime;
  Engine::Debug::Log("Game started");
  runtime.RunFor(seconds);
  Engine::Debug::Log("Game stopped after " + std::to_string(Engine::Time::frameCount()) + " frames");
  return 0;
}

}  // namespace Korvo
