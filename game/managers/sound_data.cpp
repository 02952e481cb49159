/*
 * Registers the effect table's one list by name; its records are declared with SfxData.
 */
#include "game/managers/sound_data.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<SoundData> soundDataDeclaration =
    Engine::Declaration<SoundData>("SoundData").Field("sfxData", &SoundData::sfxData);

}  // namespace
}  // namespace Managers
