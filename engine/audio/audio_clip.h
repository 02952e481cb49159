#pragma once

#include <string>
#include <utility>

namespace Engine {

template <class T>
class Declaration;

// A sound: its name, its length in seconds and, when it has one, the file it is played from.
// An asset: it lives for the whole process.
class AudioClip {
 public:
  // A negative or invalid length is taken as 0.
  explicit AudioClip(std::string name = "AudioClip", float length = 0.0f, std::string path = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::string& path() const { return path_; }

 private:
  // {"type": "AudioClip", "fields": {"name": "Shot", "length": 0.4, "path": "Sounds/shot.ogg"}}.
  static const Declaration<AudioClip> declaration_;
  void SetLength(float length);

  std::string name_;
  float length_ = 0.0f;
  std::string path_;
};

}  // namespace Engine
