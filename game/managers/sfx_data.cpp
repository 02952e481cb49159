/*
 * Registers the names by which the data layer reaches a record's effect id and clip.
 */
#include "game/managers/sfx_data.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<SfxData> sfxDataDeclaration =
    Engine::Declaration<SfxData>("SfxData").Field("sfx", &SfxData::sfx).Field("audioClip", &SfxData::audioClip);

}  // namespace
}  // namespace Managers
