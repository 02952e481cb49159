/*
 * Switches a looping source on or off from a shared setting, and declares the two fields it reads.
 */
#include "game/blocks/audio_loop_block.h"

#include "engine/data/declaration.h"

namespace Blocks {
namespace {

const Engine::Declaration<AudioLoopBlock> audioLoopBlockDeclaration =
    Engine::Declaration<AudioLoopBlock>("AudioLoopBlock")
        .Field("audioSource", &AudioLoopBlock::audioSource)
        .Field("setting_SoundEnable", &AudioLoopBlock::setting_SoundEnable);

}  // namespace

void AudioLoopBlock::PlaySfx() {
  // Without a source there is nothing to do; without a setting the loop is silenced.
  if (audioSource) audioSource->SetEnabled(setting_SoundEnable && setting_SoundEnable->value());
}

}  // namespace Blocks
