#pragma once

#include <string>
#include <utility>

namespace Engine {

// A sound: its name, its length in seconds and, when it has one, the file it is played from.
// An asset: it lives for the whole process.
class AudioClip {
 public:
  // A negative or invalid length is taken as 0.
  AudioClip(std::string name, float length, std::string path = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  const std::string& path() const { return path_; }

 private:
  std::string name_;
  float length_;
  std::string path_;
};

}  // namespace Engine
