#pragma once

#include "engine/core/runtime.h"

namespace Testing {

// Starts the game as the program does, in the loading scene over the asset folder of the
// source tree, and runs it until its first level stands behind the home screen in "Main"
// (half a second after the level has loaded).
void RunToFirstLevel(Engine::Runtime& runtime);

}  // namespace Testing
