/*
 * Opens a background entry's object and its two level bounds to level data under these names; the
 * entry has no logic of its own.
 */
#include "game/managers/bg_data.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<BgData> bgDataDeclaration = Engine::Declaration<BgData>("BgData")
                                                          .Field("bgObject", &BgData::bgObject)
                                                          .Field("minLevel", &BgData::minLevel)
                                                          .Field("maxLevel", &BgData::maxLevel);

}  // namespace
}  // namespace Managers
