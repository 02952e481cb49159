/*
 * Appends each request to a list, filling in what a request lacks from the voice's earlier events.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>
#include <iterator>

namespace Engine {

void RecordingAudioBackend::Start(VoiceId voice, std::string_view source, const AudioClip& clip, float volume,
                                  bool loop) {
  events_.push_back({AudioEventType::Start, voice, std::string(source), clip.name(), volume, loop});
}

void RecordingAudioBackend::Record(AudioEventType type, VoiceId voice, float volume) {
  AudioEvent event{type, voice, {}, {}, volume, false};
  // Searching from the back finds the voice's newest event, which already carries the source and
  // clip copied forward from Start, and the volume last set. A Pause after SetVolume 0.3 is
  // therefore recorded with 0.3, not the starting volume.
  const auto last = std::find_if(events_.rbegin(), events_.rend(), [voice](const AudioEvent& e) { return e.voice == voice; });
  if (last != events_.rend()) {
    event.source = last->source;
    event.clip = last->clip;
    event.loop = last->loop;
    if (volume < 0.0f) event.volume = last->volume;
  }
  events_.push_back(std::move(event));
}

std::vector<AudioEvent> RecordingAudioBackend::EventsOfType(AudioEventType type) const {
  std::vector<AudioEvent> out;
  std::copy_if(events_.begin(), events_.end(), std::back_inserter(out), [type](const AudioEvent& e) { return e.type == type; });
  return out;
}

}  // namespace Engine
