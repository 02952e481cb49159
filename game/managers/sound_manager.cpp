/*
 * Plays one-shot effects through one audio source and background music through another. The
 * PlaySfx forms check the sound setting, settle on a single clip and hand it to PlayOnce, while
 * the delayed forms wait and then call them. Music begins in PlayBgMusic after the start delay,
 * and UpdateBgMusic then applies changes of the music setting, using _isPlayBgMusic to choose
 * between resuming and starting.
 */
#include "game/managers/sound_manager.h"

#include <utility>

#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "game/core/random_pick.h"

namespace Managers {
namespace {

const Engine::Declaration<SoundManager> soundManagerDeclaration =
    Engine::Declaration<SoundManager>("SoundManager")
        .Field("sfxAudioSource", &SoundManager::sfxAudioSource)
        .Field("musicAudioSource", &SoundManager::musicAudioSource)
        .Field("soundData", &SoundManager::soundData)
        .Field("setting_SoundEnable", &SoundManager::setting_SoundEnable)
        .Field("setting_MusicEnable", &SoundManager::setting_MusicEnable)
        .Method("PlayClickSound", &SoundManager::PlayClickSound)
        .Method("UpdateBgMusic", &SoundManager::UpdateBgMusic);

}  // namespace

void SoundManager::PlaySfx(Korvo::Sfx sfx, float volume) {
  if (!IsOn(setting_SoundEnable) || !soundData) return;
  // Collects pointers into the table rather than copies; with three records for an id, one of the
  // three is drawn. An id without records stays silent.
  std::vector<const SfxData*> variants;
  for (const SfxData& record : soundData->sfxData)
    if (record.sfx == sfx) variants.push_back(&record);
  if (variants.empty()) return;
  PlayOnce(Korvo::PickRandom(variants)->audioClip, volume);
}

void SoundManager::PlaySfx(const std::vector<const Engine::AudioClip*>& audioClips, float volume) {
  if (!IsOn(setting_SoundEnable)) return;
  PlayOnce(GetRandomAudioClip(audioClips), volume);
}

void SoundManager::PlaySfx(const Engine::AudioClip* audioClip, float volume) {
  if (IsOn(setting_SoundEnable)) PlayOnce(audioClip, volume);
}

Engine::Task<> SoundManager::PlaySfxDelay(Korvo::Sfx sfx, float delay, float volume) {
  co_await Engine::Delay(delay);
  PlaySfx(sfx, volume);
}

// The list is taken by value so that the coroutine owns it: a reference could outlive the caller's
// list during the wait.
Engine::Task<> SoundManager::PlaySfxDelay(std::vector<const Engine::AudioClip*> audioClips, float delay, float volume) {
  co_await Engine::Delay(delay);
  PlaySfx(audioClips, volume);
}

const Engine::AudioClip* SoundManager::GetRandomAudioClip(const std::vector<const Engine::AudioClip*>& audioClips) {
  // An empty list gives null, which PlayOnce ignores, so callers need no check of their own.
  return audioClips.empty() ? nullptr : Korvo::PickRandom(audioClips);
}

void SoundManager::PlayOnce(const Engine::AudioClip* clip, float volume) {
  if (clip && sfxAudioSource) sfxAudioSource->PlayOneShot(clip, volume);
}

Engine::Task<> SoundManager::PlayBgMusicAfterStart() {
  co_await Engine::Delay(BgMusicDelay);
  PlayBgMusic();
}

void SoundManager::PlayBgMusic() {
  // With music off at this moment the flag stays false, so switching it on later goes through
  // Play, as there is nothing to resume.
  if (!IsOn(setting_MusicEnable) || !musicAudioSource) return;
  musicAudioSource->Play();
  _isPlayBgMusic = true;
}

void SoundManager::UpdateBgMusic() {
  if (!musicAudioSource) return;
  if (!IsOn(setting_MusicEnable)) {
    musicAudioSource->Pause();
    return;
  }
  // Every settings switch raises the change: music already playing plays on.
  if (musicAudioSource->isPlaying()) return;
  if (_isPlayBgMusic) musicAudioSource->UnPause();
  else musicAudioSource->Play();
}

}  // namespace Managers
