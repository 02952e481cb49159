#include "game/core/level_events.h"

#include "engine/data/declaration.h"

namespace Korvo {
namespace {

// The level records as files and data-bound calls see them.
const Engine::Declaration<StartLevel> startLevel = Engine::Declaration<StartLevel>("StartLevel")
                                                       .Field("levelId", &StartLevel::levelId)
                                                       .Field("enemyCount", &StartLevel::enemyCount);
const Engine::Declaration<FinishLevel> finishLevel = Engine::Declaration<FinishLevel>("FinishLevel")
                                                         .Field("levelId", &FinishLevel::levelId)
                                                         .Field("isWin", &FinishLevel::isWin)
                                                         .Field("timePlayed", &FinishLevel::timePlayed);

}  // namespace
}  // namespace Korvo
