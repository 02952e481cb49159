/*
 * Gives each test its own runtime, captured log and data folder, and takes them down again in a
 * fixed order.
 */
#include "support/engine_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "engine/platform/platform_system.h"

namespace Testing {

EngineTest::EngineTest() : log_(std::make_shared<Engine::CaptureLogSink>()) {
  Engine::Debug::ClearSinks();
  Engine::Debug::AddSink(log_);
  runtime_ = std::make_unique<Engine::Runtime>();
  // The process id and counter together keep folders apart, both between concurrent processes and
  // between tests in one process.
  static int counter = 0;
  dataFolder_ = (std::filesystem::temp_directory_path() /
                 ("webswing-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                    .string();
  std::filesystem::remove_all(dataFolder_);
  Engine::PlatformSystem& platform = runtime_->GetSystem<Engine::PlatformSystem>();
  platform.SetDataFolder(dataFolder_);
  platform.urlOpener().SetProgram("");
}

void EngineTest::TearDown() {
  // The runtime goes first, so it cannot write to the folder after its removal.
  runtime_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(dataFolder_, ignored);
}

EngineTest::~EngineTest() {
  // Does nothing if TearDown has already run. The sink is removed last so that it still receives
  // shutdown messages.
  runtime_.reset();
  Engine::Debug::RemoveSink(log_);
}

}  // namespace Testing
