#include "game/core/level_events.h"

#include "engine/data/declaration.h"
#include "engine/events/event_declaration.h"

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

// event_StartLevel and event_FinishLevel, and the listeners that pass their records on.
const Engine::EventDeclaration<StartLevel> startLevelGameEvent("StartLevelGameEvent");
const Engine::EventDeclaration<FinishLevel> finishLevelGameEvent("FinishLevelGameEvent");

}  // namespace
}  // namespace Korvo
