#pragma once

#include <optional>
#include <string>

namespace Engine {

// Whole-file reading and atomic writing for the files of the data folder.
class FileIo {
 public:
  // The file's bytes, or nothing when it cannot be opened.
  static std::optional<std::string> Read(const std::string& path);
  // Writes `content` to `path` + ".tmp", flushes it to the disk, renames it over `path` and
  // syncs the folder, so `path` holds either its old content or the new one, never a part, and
  // keeps the new one through a power cut once this returns. Makes missing folders.
  // On failure the old file is untouched, the temporary one removed, and `error` says why.
  static bool WriteAtomically(const std::string& path, const std::string& content, std::string& error);
  // The folder part of a path ("" for a bare name).
  static std::string Folder(const std::string& path);
};

}  // namespace Engine
