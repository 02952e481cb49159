#pragma once

namespace Korvo {

// Raised once when a level attempt ends; timePlayed is whole real seconds since the start.
struct FinishLevel {
  int levelId = 0;
  bool isWin = false;
  int timePlayed = 0;
};

}  // namespace Korvo
