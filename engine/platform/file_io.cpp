/*
 * Reads whole files and replaces them so that the path shows the old bytes or the new ones. A
 * write goes to a temporary file in the same folder, is synced and closed, and is then renamed
 * over the target, after which the folder is synced.
 */
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

bool WriteAll(int fd, const std::string& content) {
  std::size_t written = 0;
  // write may take fewer bytes than offered: if it takes 4 of 10, the next call starts at offset 4
  // with 6 to go.
  while (written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::optional<std::string> FileIo::Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::string FileIo::Folder(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

bool FileIo::WriteAtomically(const std::string& path, const std::string& content, std::string& error) {
  std::error_code ec;
  // A failure here is not reported itself; it shows up when open fails in the absent folder.
  if (const std::string folder = Folder(path); !folder.empty()) std::filesystem::create_directories(folder, ec);
  const std::string temporary = path + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "cannot create " + temporary + ": " + std::strerror(errno);
    return false;
  }
  const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
  // Saved because close may overwrite the errno left by write or fsync.
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = "cannot write " + temporary + ": " + std::strerror(written ? errno : savedErrno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "cannot replace " + path + ": " + std::strerror(errno);
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename lives in the folder: synced too, or a power cut may undo it.
  const std::string folder = Folder(path);
  const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
  const int syncErrno = errno;
  if (folderFd >= 0) ::close(folderFd);
  // The new content is already in place here; false says only that it may not outlast a power cut.
  if (!synced) {
    error = "replaced " + path + " but cannot sync its folder: " + std::strerror(syncErrno);
    return false;
  }
  return true;
}

}  // namespace Engine
