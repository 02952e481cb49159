/*
 * Loads each JSON file in the scenarios folder into a fresh service system, asks for its services
 * and expects no error in the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/services/service_system.h"
#include "support/engine_fixture.h"

namespace {

// Every example settings file under scenarios/ reads cleanly into the four stand-in services.
class ScenarioFilesTest : public Testing::EngineTest {};

TEST_F(ScenarioFilesTest, EveryExampleSettingsFileReadsWithoutComplaint) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(WEBSWING_SOURCE_DIR "/scenarios")) {
    if (entry.path().extension() != ".json") continue;
    ++files;
    Engine::ServiceSystem services(runtime());
    services.LoadSettings(entry.path().string());
    services.ads();
    services.remoteConfig();
    services.analytics();
    services.storeReview();
    EXPECT_THAT(log().Messages(Engine::LogType::Error), ::testing::IsEmpty()) << entry.path();
    // Cleared so that an error is reported only against the file that caused it.
    log().Clear();
  }
  // Without a minimum count, an empty folder would pass unnoticed.
  EXPECT_GE(files, 7);
}

}  // namespace
