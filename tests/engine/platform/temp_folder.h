/*
 * Gives a test its own directory, named after its suite and test, and deletes it on destruction.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace Testing {

// A fresh, empty folder for one test, removed afterwards.
class TempFolder {
 public:
  // Needs a running test, since the test info is null outside one.
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(::testing::TempDir()) / "webswing-tests" /
            (std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an aborted run may have left.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string path() const { return path_.string(); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace Testing
