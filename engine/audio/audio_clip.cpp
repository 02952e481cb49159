/*
 * Both constructors and the declared "length" property go through SetLength, so length_ is finite
 * and not negative however a clip is made.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/audio/sound_synth.h"
#include "engine/data/declaration.h"

namespace Engine {

const Declaration<AudioClip> AudioClip::declaration_ = Declaration<AudioClip>("AudioClip")
                                                           .Field("name", &AudioClip::name_)
                                                           .Property("length", &AudioClip::length, &AudioClip::SetLength)
                                                           .Field("path", &AudioClip::path_)
                                                           .Field("notes", &AudioClip::notes_);

AudioClip::AudioClip(std::string name, float length, std::string path) : name_(std::move(name)), path_(std::move(path)) {
  SetLength(length);
}

AudioClip::AudioClip(std::string name, std::vector<SoundNote> notes) : name_(std::move(name)), notes_(std::move(notes)) {
  // Reads notes_, not the parameter, which the initializer list has already moved from.
  SetLength(SoundSynth::Length(notes_));
}

// NaN and infinity become 0 too, so a voice's clock can reach the clip's end.
void AudioClip::SetLength(float length) { length_ = std::isfinite(length) && length > 0.0f ? length : 0.0f; }

}  // namespace Engine
