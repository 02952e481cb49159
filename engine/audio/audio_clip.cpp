#include "engine/audio/audio_clip.h"

#include <cmath>

namespace Engine {

AudioClip::AudioClip(std::string name, float length, std::string path)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f), path_(std::move(path)) {}

}  // namespace Engine
