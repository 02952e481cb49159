#pragma once

namespace Korvo {

// Raised once when the player starts a level attempt.
struct StartLevel {
  int levelId = 0;
  int enemyCount = 0;
};

}  // namespace Korvo
