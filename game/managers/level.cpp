/*
 * Declares Level with its id and, on waking, finds its dynamic subtree, even an inactive one.
 */
#include "game/managers/level.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<Level> levelDeclaration = Engine::Declaration<Level>("Level").Field("id", &Level::id);

}  // namespace

void Level::Awake() { dynamicObjects = GetComponentInChildren<DynamicObjects>(true); }

}  // namespace Managers
