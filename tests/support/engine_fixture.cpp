#include "support/engine_fixture.h"

namespace Testing {

EngineTest::EngineTest() : log_(std::make_shared<Engine::CaptureLogSink>()) {
  Engine::Debug::ClearSinks();
  Engine::Debug::AddSink(log_);
  runtime_ = std::make_unique<Engine::Runtime>();
}

void EngineTest::TearDown() { runtime_.reset(); }

EngineTest::~EngineTest() {
  runtime_.reset();
  Engine::Debug::RemoveSink(log_);
}

}  // namespace Testing
