/*
 * Lets a test read back which sound effects were played. The constructor gives each effect a clip
 * named after its number and wires up a sound manager; Played later turns the clip names in the
 * recorded audio events back into effects.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/events/variable.h"
#include "game/core/sfx.h"
#include "game/managers/sound_data.h"
#include "game/managers/sound_manager.h"

namespace Testing {

// A sound manager whose sound effects each have one clip named after the effect's number, and
// the list of effects played on it so far.
class SfxRecorder {
 public:
  SfxRecorder() {
    // Relies on HeroLanding being the highest effect number, since an effect above it would get no
    // clip.
    for (int id = 0; id <= static_cast<int>(Korvo::Sfx::HeroLanding); ++id) {
      clips_.emplace_back(std::to_string(id), 0.5f);
      data_.sfxData.push_back({static_cast<Korvo::Sfx>(id), &clips_.back()});
    }
    Engine::GameObject* object = Engine::GameObject::Create("SoundManager");
    // Kept inactive until all fields are set, so the manager does not become active half wired.
    object->SetActive(false);
    auto* manager = object->AddComponent<Managers::SoundManager>();
    auto* source = Engine::GameObject::Create("Sfx")->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    manager->sfxAudioSource = source;
    manager->soundData = &data_;
    manager->setting_SoundEnable = &soundEnable_;
    manager->setting_MusicEnable = &musicEnable_;
    object->SetActive(true);
  }

  std::vector<Korvo::Sfx> Played() const {
    // The cast throws std::bad_cast if the runtime uses another audio backend.
    auto& backend = dynamic_cast<Engine::RecordingAudioBackend&>(
        Engine::Runtime::Current().GetSystem<Engine::AudioSystem>().backend());
    std::vector<Korvo::Sfx> played;
    // Only starts on the source named "Sfx" count, so the names of other sources' clips never
    // reach stoi.
    for (const auto& e : backend.EventsOfType(Engine::AudioEventType::Start))
      if (e.source == "Sfx") played.push_back(static_cast<Korvo::Sfx>(std::stoi(e.clip)));
    return played;
  }

 private:
  // A deque keeps its elements in place as it grows, so the pointers stored in data_ stay valid.
  // The manager points into these members, so the recorder must outlive its use.
  std::deque<Engine::AudioClip> clips_;
  Managers::SoundData data_;
  Engine::BoolVariable soundEnable_{"setting_SoundEnable", true};
  Engine::BoolVariable musicEnable_{"setting_MusicEnable", false};
};

}  // namespace Testing
