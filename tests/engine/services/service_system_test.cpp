#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/service_system.h"
#include "engine/services/service_settings.h"
#include "engine/platform/temp_folder.h"
#include "support/engine_fixture.h"

namespace {

using Engine::ServiceSystem;

class ServiceSystemTest : public Testing::EngineTest {};

TEST_F(ServiceSystemTest, CallbacksRunInLaterFramesInOrderOfTime) {
  std::vector<std::string> calls;
  ServiceSystem& services = runtime().GetSystem<ServiceSystem>();
  services.Schedule(0.25, [&] { calls.push_back("b"); });
  services.Schedule(0.0, [&] {
    calls.push_back("now");
    services.Schedule(0.0, [&] { calls.push_back("next frame"); });
  });
  services.Schedule(0.1, [&] { throw std::runtime_error("broken"); });
  services.Schedule(0.25, [&] { calls.push_back("c"); });
  Engine::Time::SetTimeScale(0.0f);  // unscaled time: slow motion does not hold them
  Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
  EXPECT_TRUE(log().Contains("Exception in a service callback: broken"));
  Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "next frame"}));
  Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"now", "next frame", "b", "c"}));
  EXPECT_EQ(services.pendingCallbacks(), 0u);
}

TEST_F(ServiceSystemTest, BadSettingsAreLoggedAndDefaultsKept) {
  const Testing::TempFolder folder;
  ServiceSystem& services = runtime().GetSystem<ServiceSystem>();
  services.LoadSettings(folder.File("missing.json"));
  std::ofstream(folder.File("bad.json")) << "{ not json";
  services.LoadSettings(folder.File("bad.json"));
  EXPECT_EQ(log().Messages(Engine::LogType::Error).size(), 2u);
  EXPECT_TRUE(services.settings().empty());

  const Engine::ServiceSettings settings(
      nlohmann::json{{"delay", "soon"}, {"list", {1, 2}}, {"one", "x"}, {"on", 1}, {"off", false}}, "ads");
  EXPECT_DOUBLE_EQ(settings.Number("delay", 2.0), 2.0);
  EXPECT_TRUE(settings.Bool("on", true));
  EXPECT_FALSE(settings.Bool("off", true));
  EXPECT_TRUE(log().ContainsSubstring("ads.on should be true or false", Engine::LogType::Error));
  EXPECT_EQ(settings.StringList("list", {"fill"}), (std::vector<std::string>{"fill"}));
  EXPECT_EQ(settings.StringList("one", {"fill"}), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(log().ContainsSubstring("ads.delay should be a number", Engine::LogType::Error));
  EXPECT_TRUE(log().ContainsSubstring("ads.list should be a non-empty list of strings", Engine::LogType::Error));
}

}  // namespace
