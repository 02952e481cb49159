#pragma once

namespace Korvo {

// Names of the physics layers the game addresses by name.
struct Layer {
  // Every surface the hero can stand on, hang from or run along; wall rays test only this layer.
  static constexpr const char* Wall = "Wall";
  // Limbs of dead characters, dropped enemy weapons and pieces of broken objects.
  static constexpr const char* Dead = "Dead";
};

}  // namespace Korvo
