#pragma once

#include "engine/data/asset_database.h"
#include "engine/data/test_types.h"
#include "support/engine_fixture.h"

namespace Testing {

// A fresh runtime whose assets come from the project's asset folder.
class DataTest : public EngineTest {
 protected:
  DataTest() {
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    TestRecorder::Journal().clear();
  }
  // Error lines written so far.
  std::vector<std::string> Errors() { return log().Messages(Engine::LogType::Error); }
};

}  // namespace Testing
