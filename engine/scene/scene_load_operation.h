#pragma once

#include <string>
#include <utility>

#include "engine/core/async_operation.h"

namespace Engine {

// A scene load started by SceneManager::LoadSceneAsync. Its progress is 0.9 once the file is
// read; while allowSceneActivation is false the scene stays unloaded and isDone false.
class SceneLoadOperation final : public AsyncOperation {
 public:
  SceneLoadOperation(std::string sceneName, std::string path)
      : sceneName_(std::move(sceneName)), path_(std::move(path)) {}

  bool allowSceneActivation() const { return allowSceneActivation_; }
  void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
  const std::string& sceneName() const { return sceneName_; }
  const std::string& path() const { return path_; }

 private:
  std::string sceneName_;
  std::string path_;
  bool allowSceneActivation_ = true;
};

}  // namespace Engine
