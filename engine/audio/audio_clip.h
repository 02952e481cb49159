#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_note.h"

namespace Engine {

template <class T>
class Declaration;

// A sound: its name, its length in seconds and, when it has one, the file it is played from or
// the notes it is generated from. An asset: it lives for the whole process.
class AudioClip {
 public:
  // A negative or invalid length is taken as 0.
  explicit AudioClip(std::string name = "AudioClip", float length = 0.0f, std::string path = {});
  // A generated clip, as long as its notes.
  AudioClip(std::string name, std::vector<SoundNote> notes);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::string& path() const { return path_; }
  const std::vector<SoundNote>& notes() const { return notes_; }

 private:
  // {"type": "AudioClip", "fields": {"name": "Shot", "length": 0.4, "path": "Sounds/shot.ogg"}};
  // a generated one has "notes": [{"wave": "Saw", "from": 900, "to": 200, "length": 0.2}, ...].
  static const Declaration<AudioClip> declaration_;
  void SetLength(float length);

  std::string name_;
  float length_ = 0.0f;
  std::string path_;
  std::vector<SoundNote> notes_;
};

}  // namespace Engine
