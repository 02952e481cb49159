/*
 * Drives the remote config through fetch and activate against a server played by a JSON file in a
 * temporary folder. Tests write that file, get the service from Config with three defaults set,
 * and pass the requests from Fetch and Activate to Await, which runs frames until they are done.
 * Fetched values take effect through Activate, so both are awaited before a new value is expected.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/temp_folder.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_system.h"
#include "support/engine_fixture.h"

namespace {

using Engine::FetchFailureReason;
using Engine::FetchStatus;
using nlohmann::json;

class RemoteConfigTest : public Testing::EngineTest {
 protected:
  // The path is written last, so it replaces any serverFile entry the caller passed. The defaults
  // differ from what the tests put on the server, so a value tells where it came from.
  Engine::RemoteConfig& Config(json settings) {
    auto& services = runtime().GetSystem<Engine::ServiceSystem>();
    settings["serverFile"] = folder_.File("server.json");
    services.SetSettings(json{{"remoteConfig", std::move(settings)}});
    Engine::RemoteConfig& config = services.remoteConfig();
    config.SetDefaults({{"interstitialAd_Interval", 30.0}, {"minLevelShowAd", 3}, {"showRateLevelData", "5|12"}});
    return config;
  }
  // Runs until the request completes.
  void Await(const std::shared_ptr<Engine::ServiceRequest>& request) {
    // A failed ASSERT leaves this helper but not the test that called it, so later lines still run
    // with an unfinished request.
    ASSERT_TRUE(runtime().RunUntil([&] { return request->isDone(); }, 10.0f));
  }

  Testing::TempFolder folder_;
};

TEST_F(RemoteConfigTest, DefaultsUntilFetchedValuesAreActivated) {
  // The temporary stream closes at the end of the statement, which writes the text out before a
  // fetch reads it. 5000000000 is above the 32-bit range, so it checks that LongValue keeps the
  // wider number.
  std::ofstream(folder_.File("server.json")) << R"({"interstitialAd_Interval": 45.5, "minLevelShowAd": 5000000000,
      "showRateLevelData": "5|x||12", "flag": true})";
  Engine::RemoteConfig& config = Config(json::object());
  EXPECT_DOUBLE_EQ(config.GetValue("interstitialAd_Interval").DoubleValue(), 30.0);
  EXPECT_EQ(config.GetValue("minLevelShowAd").LongValue(), 3);
  EXPECT_EQ(config.GetValue("minLevelShowAd").source(), Engine::ConfigValueSource::Default);
  EXPECT_EQ(config.GetValue("missing").source(), Engine::ConfigValueSource::Static);
  EXPECT_EQ(config.GetValue("missing").LongValue(), 0);

  const auto fetch = config.Fetch(0.0);
  EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Pending);
  Await(fetch);
  EXPECT_TRUE(fetch->succeeded());
  EXPECT_EQ(config.info().lastFetchStatus, FetchStatus::Success);
  EXPECT_GT(config.info().fetchTime, 0.0);
  EXPECT_EQ(config.GetValue("minLevelShowAd").LongValue(), 3);  // not active yet
  Await(config.Activate());
  EXPECT_DOUBLE_EQ(config.GetValue("interstitialAd_Interval").DoubleValue(), 45.5);
  // 45.5 read as a long drops the fraction rather than rounding up to 46.
  EXPECT_EQ(config.GetValue("interstitialAd_Interval").LongValue(), 45);
  EXPECT_EQ(config.GetValue("minLevelShowAd").LongValue(), 5000000000);
  EXPECT_EQ(config.GetValue("showRateLevelData").StringValue(), "5|x||12");
  EXPECT_TRUE(config.GetValue("flag").BoolValue());
  EXPECT_EQ(config.GetValue("flag").source(), Engine::ConfigValueSource::Remote);
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheValuesAndSayWhy) {
  struct Case {
    const char* outcome;
    FetchStatus status;
    FetchFailureReason reason;
    Engine::ServiceRequest::Status request;
  };
  const Case cases[] = {
      {"error", FetchStatus::Failure, FetchFailureReason::Error, Engine::ServiceRequest::Status::Failed},
      {"throttled", FetchStatus::Failure, FetchFailureReason::Throttled, Engine::ServiceRequest::Status::Failed},
      {"pending", FetchStatus::Pending, FetchFailureReason::None, Engine::ServiceRequest::Status::Succeeded},
      {"cancelled", FetchStatus::Pending, FetchFailureReason::None, Engine::ServiceRequest::Status::Cancelled},
  };
  // Each Fetch uses up the next outcome, so the list has to follow the order of the table rows
  // that the loop below walks.
  std::vector<std::string> outcomes;
  for (const Case& c : cases) outcomes.push_back(c.outcome);
  std::ofstream(folder_.File("server.json")) << R"({"minLevelShowAd": 9})";
  Engine::RemoteConfig& config = Config({{"fetches", outcomes}, {"throttleSeconds", 60}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    const auto fetch = config.Fetch(0.0);
    Await(fetch);
    // The request and the fetch status are separate results: in the pending row the request
    // succeeds while the status stays Pending.
    EXPECT_EQ(fetch->status(), c.request);
    EXPECT_EQ(config.info().lastFetchStatus, c.status);
    if (c.status == FetchStatus::Failure) {
      EXPECT_EQ(config.info().lastFetchFailureReason, c.reason);
    }
    // Activating after such a fetch brings in nothing: the default 3 stays although the file holds
    // 9.
    Await(config.Activate());
    EXPECT_EQ(config.GetValue("minLevelShowAd").LongValue(), 3);
  }
  EXPECT_GT(config.info().throttledEndTime, 60.0);
}

TEST_F(RemoteConfigTest, AMissingServerFileFailsAndAFreshCacheIsKept) {
  Engine::RemoteConfig& config = Config(json::object());
  const auto missing = config.Fetch(0.0);
  Await(missing);
  EXPECT_TRUE(missing->isFaulted());
  EXPECT_TRUE(log().ContainsSubstring("could not be read; the fetch fails", Engine::LogType::Error));

  std::ofstream(folder_.File("server.json")) << R"({"minLevelShowAd": 7})";
  Await(config.Fetch(0.0));
  Await(config.Activate());
  std::ofstream(folder_.File("server.json")) << R"({"minLevelShowAd": 8})";
  Await(config.Fetch(3600.0));  // cached: the server is not asked
  Await(config.Activate());
  EXPECT_EQ(config.GetValue("minLevelShowAd").LongValue(), 7);
  // A maximum age of zero refuses the cached copy, so the 8 written earlier arrives at last.
  Await(config.Fetch(0.0));
  Await(config.Activate());
  EXPECT_EQ(config.GetValue("minLevelShowAd").LongValue(), 8);
}

}  // namespace
