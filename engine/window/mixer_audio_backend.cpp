/*
 * Turns clips into 16-bit sample buffers and plays them on SDL_mixer channels. Start gets a buffer
 * from SoundOf, which renders it at the device's frequency on first use and caches it, and then
 * takes a free channel. Two maps, voice to channel and channel to voice, are kept in step, and the
 * other voice calls do nothing for a voice without a channel. A voice that ends by itself stays in
 * the maps until its channel is reused.
 */
#include "engine/window/mixer_audio_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sound_synth.h"
#include "engine/diagnostics/debug.h"
#include "engine/window/name_hash.h"

namespace Engine {
namespace {

constexpr int Channels = 32;
constexpr float ToneSeconds = 0.18f;
constexpr float PhraseNoteSeconds = 0.4f;
constexpr float Loudness = 0.25f;  // of full scale, so overlapping voices rarely clip

// A clip without notes: a tone between 300 and 900 Hz picked by its name with a quick fade, or
// for a looping clip a soft phrase of four notes of it.
std::vector<float> Placeholder(const AudioClip& clip, bool loop, int frequency) {
  // The remainder is 0 to 599, so a remainder of 250 gives 550 Hz.
  const float pitch = 300.0f + static_cast<float>(NameHash(clip.name()) % 600);
  const std::array<float, 4> phrase{1.0f, 1.25f, 1.5f, 1.25f};
  std::vector<SoundNote> notes;
  // A clip of length 0 still sounds for 0.05 s, and one of 2 s is cut to 0.18 s.
  if (!loop) notes.push_back(SoundNote{Waveform::Sine, pitch, pitch, 0.0f, std::min(ToneSeconds, std::max(clip.length(), 0.05f)), 1.0f, 0.0f});
  for (std::size_t i = 0; loop && i < phrase.size(); ++i)
    notes.push_back(SoundNote{Waveform::Sine, pitch * phrase[i], pitch * phrase[i], PhraseNoteSeconds * static_cast<float>(i), PhraseNoteSeconds, 0.5f, 0.0f});
  return SoundSynth::Render(notes, frequency);
}

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<AudioBackend> MixerAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("No sound device (") + SDL_GetError() + "): sounds are recorded only");
    return std::make_unique<RecordingAudioBackend>();
  }
  // The device may open with another rate or channel count than asked for. Samples are built to
  // the reported values because Mix_QuickLoad_RAW converts nothing.
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(Channels);
  return std::unique_ptr<AudioBackend>(new MixerAudioBackend(frequency, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, int channels) : frequency_(frequency), channels_(channels) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Playback stops before the buffers it reads are freed, and the chunks are freed while the mixer
  // is still open.
  Mix_HaltChannel(-1);
  sounds_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Mix_Chunk* MixerAudioBackend::SoundOf(const AudioClip& clip, bool loop) {
  // The name is the clip's identity here: two clips with one name share the first one's sound. The
  // suffix separates the looping form, whose placeholder differs.
  const std::string key = clip.name() + (loop ? "#loop" : "");
  auto found = sounds_.find(key);
  if (found != sounds_.end()) return found->second.chunk.get();
  Sound sound;
  const std::vector<float> mono = clip.notes().empty() ? Placeholder(clip, loop, frequency_) : SoundSynth::Render(clip.notes(), frequency_);
  sound.samples.reserve(mono.size() * static_cast<std::size_t>(channels_));
  // Each mono value is repeated once per output channel, interleaved. A full-scale 1.0 becomes
  // 8191, a quarter of the 16-bit range.
  for (const float value : mono)
    for (int c = 0; c < channels_; ++c) sound.samples.push_back(static_cast<Sint16>(value * Loudness * 32767.0f));
  // The chunk points into the samples instead of copying them, so they must live as long as it
  // does. Moving the Sound into the map keeps the vector's buffer, and so the pointer, valid.
  sound.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                      static_cast<Uint32>(sound.samples.size() * sizeof(Sint16))));
  return sounds_.emplace(key, std::move(sound)).first->second.chunk.get();
}

int MixerAudioBackend::ChannelOf(VoiceId voice) const {
  const auto found = channelOfVoice_.find(voice);
  return found == channelOfVoice_.end() ? -1 : found->second;
}

void MixerAudioBackend::Start(VoiceId voice, std::string_view, const AudioClip& clip, float volume, bool loop) {
  const Mix_Chunk* chunk = SoundOf(clip, loop);
  if (!chunk) return;
  const int channel = Mix_PlayChannel(-1, const_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this voice stays silent
  // The channel's last voice has finished. If its entry stayed, stopping that old voice later
  // would halt the new one.
  if (const auto previous = voiceOnChannel_.find(channel); previous != voiceOnChannel_.end())
    channelOfVoice_.erase(previous->second);
  voiceOnChannel_[channel] = voice;
  channelOfVoice_[voice] = channel;
  Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    voiceOnChannel_.erase(channel);
    channelOfVoice_.erase(voice);
  }
}

void MixerAudioBackend::Pause(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

// Mix_Playing counts paused channels too, so they are taken off.
int MixerAudioBackend::playingCount() const { return Mix_Playing(-1) - Mix_Paused(-1); }

}  // namespace Engine
