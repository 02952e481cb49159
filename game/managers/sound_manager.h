#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/events/variable.h"
#include "engine/tasks/task.h"
#include "game/core/sfx.h"
#include "game/core/scene_instance.h"
#include "game/managers/sound_data.h"

namespace Managers {

// The play scene's one sound service: every one-shot effect, by id, from a clip list or one
// clip, at once or after a delay in game time, while the sound setting is on; and the
// background music, started 1 s after the scene starts and following the music setting.
class SoundManager : public Engine::Behaviour, public Korvo::SceneInstance<SoundManager> {
 public:
  // One variant of the id, drawn at random when there are several.
  void PlaySfx(Korvo::Sfx sfx, float volume);
  // One clip of the caller's list, drawn at random.
  void PlaySfx(const std::vector<const Engine::AudioClip*>& audioClips, float volume);
  void PlaySfx(const Engine::AudioClip* audioClip, float volume);
  // The sound setting is read when the wait ends.
  Engine::Task<> PlaySfxDelay(Korvo::Sfx sfx, float delay, float volume);
  Engine::Task<> PlaySfxDelay(std::vector<const Engine::AudioClip*> audioClips, float delay, float volume);
  void PlayClickSound() { PlaySfx(Korvo::Sfx::Click, 1.0f); }
  // Applies the music setting: off pauses; on resumes what the start step started, starts the
  // music when it never started, and leaves music that is already playing alone.
  void UpdateBgMusic();

  Engine::Ref<Engine::AudioSource> sfxAudioSource;
  Engine::Ref<Engine::AudioSource> musicAudioSource;
  const SoundData* soundData = nullptr;
  // A missing setting reads as off.
  const Engine::BoolVariable* setting_SoundEnable = nullptr;
  const Engine::BoolVariable* setting_MusicEnable = nullptr;

  static constexpr float BgMusicDelay = 1.0f;

 protected:
  void Awake() override { RegisterIfEmpty(this); }
  void Start() override { PlayBgMusicAfterStart().Forget(); }

 private:
  static const Engine::AudioClip* GetRandomAudioClip(const std::vector<const Engine::AudioClip*>& audioClips);
  static bool IsOn(const Engine::BoolVariable* setting) { return setting && setting->value(); }
  void PlayOnce(const Engine::AudioClip* clip, float volume);
  Engine::Task<> PlayBgMusicAfterStart();
  void PlayBgMusic();

  bool _isPlayBgMusic = false;
};

}  // namespace Managers
