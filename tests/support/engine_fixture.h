#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/diagnostics/debug.h"

namespace Testing {

// A fresh runtime and a log capture per test; the terminal log stays quiet. Each test gets its
// own empty data folder (save store, device id, analytics), and no URL reaches a browser.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;
  // The run ends here, before members of derived fixtures that its last hooks may use go.
  void TearDown() override;

  Engine::Runtime& runtime() { return *runtime_; }
  Engine::CaptureLogSink& log() { return *log_; }
  const std::string& dataFolder() const { return dataFolder_; }
  void Step(float dt = 1.0f / 60.0f) { runtime_->Step(dt); }

 private:
  std::shared_ptr<Engine::CaptureLogSink> log_;
  std::unique_ptr<Engine::Runtime> runtime_;
  std::string dataFolder_;
};

}  // namespace Testing
