#pragma once

namespace Korvo {

// An enemy kind; kinds are told apart by class, so nothing reads or stores it.
enum class EnemyType : int {
  Baton = 0,
  Bomb = 1,
  Shield = 2,
  Hulk = 3,
  Fire = 4,
  Fly = 5,
};

}  // namespace Korvo
