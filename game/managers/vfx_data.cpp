/*
 * Binds the three template names to the members of VfxData in a namespace-scope constant, so the
 * binding is set up during static initialization, before VfxManager copies from a record.
 */
#include "game/managers/vfx_data.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<VfxData> vfxDataDeclaration = Engine::Declaration<VfxData>("VfxData")
                                                            .Field("bloodExplosion", &VfxData::bloodExplosion)
                                                            .Field("tentacleCollisionEffect", &VfxData::tentacleCollisionEffect)
                                                            .Field("floatingText", &VfxData::floatingText);

}  // namespace
}  // namespace Managers
