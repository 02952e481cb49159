#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/platform/device.h"
#include "engine/services/service_system.h"
#include "game/core/level_events.h"
#include "game/services/ad_result.h"
#include "game/services/analytics_controller.h"
#include "game/services/remote_config_controller.h"
#include "support/engine_fixture.h"

namespace {

using Korvo::AnalyticsController;
using Korvo::Ads::AdResult;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The network is fixed to "Net" and the trailing arguments default to empty, so a case names just
// the fields that matter to it.
AdResult Result(const char* format, const char* unit, const char* placement = "", const char* code = "",
                       const char* message = "", float revenue = 0.0f) {
  AdResult r;
  r.adFormat = format;
  r.adUnitId = unit;
  r.networkName = "Net";
  r.placement = placement;
  r.errorCode = code;
  r.errorMessage = message;
  r.revenue = revenue;
  return r;
}
// Raises the shared asset instead of calling the controller, so the wiring between event and
// operation is tested as well.
void RaiseAd(const char* event, const AdResult& result) {
  Engine::Resources::Load<Korvo::Ads::AdResultGameEvent>(std::string("Shared/") + event)->Raise(result);
}

// The analytics controller and remote configuration from their prefabs over the stand-in
// analytics, which writes its JSON lines into this test's data folder.
class AnalyticsTest : public Testing::EngineTest {
 protected:
  void Make(const std::string& dependencyStatus = "Available") {
    // Set before the prefabs exist, so the settings are in place when the controllers start.
    runtime().GetSystem<Engine::ServiceSystem>().SetSettings(
        {{"analytics", {{"dependencyStatus", dependencyStatus}}}, {"remoteConfig", {{"fetchDelay", 0.5}}}});
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    // Both are needed, since a passed check in the analytics controller starts the remote
    // configuration.
    for (const char* prefab : {"Prefabs/Services/RemoteConfig", "Prefabs/Services/Analytics"})
      Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>(prefab));
    analytics = AnalyticsController::Instance();
  }
  // The lines of the analytics file.
  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    // Opened afresh on each call, so it sees what has been written so far. If the file does not
    // exist yet, the loop reads nothing and the result is empty, which the tests of silence rely
    // on.
    std::ifstream file(dataFolder() + "/analytics.jsonl");
    // A malformed line makes the parser throw, which fails the test instead of being skipped.
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // The events of the file as "name p1=v1 p2=v2", with their parameters in order.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const nlohmann::json& line : Lines()) {
      // Passes over the other kinds, such as the user_id line written once the check passes, so
      // the cases can expect exactly one event.
      if (line["kind"] != "event") continue;
      std::string text = line["name"].get<std::string>();
      for (const nlohmann::json& p : line["parameters"]) {
        const nlohmann::json& v = p["value"];
        text.append(" ").append(p["name"].get<std::string>()).append("=");
        // A string is taken as it is because dump() would add quotes. The type follows the value,
        // so the number 4 gives "4:int" and cannot pass for the text "4".
        text.append(v.is_string() ? v.get<std::string>() : v.dump()).append(":").append(p["type"].get<std::string>());
      }
      events.push_back(text);
    }
    return events;
  }

  // Borrowed from the controller's Instance; null until Make has run.
  AnalyticsController* analytics = nullptr;
};

// Each operation, reached through the event the scene binds it to where it has one.
struct AnalyticsCase {
  const char* name;
  // Receives the controller for operations without an event; the cases that raise an event ignore
  // it.
  std::function<void(AnalyticsController&)> act;
  // The expected entry from Events(), with the value types included.
  const char* event;
  const char* logLine;
};

// Ties the fixture to the table of operations below.
class AnalyticsEventTest : public AnalyticsTest, public ::testing::WithParamInterface<AnalyticsCase> {};

TEST_P(AnalyticsEventTest, EachOperationSendsItsEventWithItsParametersInOrderThenLogsIt) {
  const AnalyticsCase& c = GetParam();
  Make();
  // Gives the dependency check time to pass; before that the operation would be dropped.
  runtime().RunFor(0.3f);
  ASSERT_TRUE(analytics->isReady());
  c.act(*analytics);
  // Matches the whole list, so a second event or a changed parameter order fails.
  EXPECT_THAT(Events(), ElementsAre(c.event));
  // The exact match also means that start-up itself logs no warnings.
  EXPECT_THAT(log().Messages(Engine::LogType::Warning), ElementsAre(c.logLine));
}

// Resources are split by sign: -50 becomes currency_lose with amount 50, while 0 counts as a gain.
// The lowest int has the magnitude 2147483648, which does not fit a 32-bit int, so it must be
// widened before its sign is turned. It is written as -2147483647 - 1 because 2147483648 is not an
// int literal. The log keeps the signed amount.
INSTANTIATE_TEST_SUITE_P(
    Operations, AnalyticsEventTest,
    ::testing::Values(
        AnalyticsCase{"LevelStarted",
                      [](AnalyticsController&) {
                        // The level is 4; the second value does not appear in the event.
                        Engine::Resources::Load<Korvo::StartLevelGameEvent>("Shared/event_StartLevel")->Raise({4, 2});
                      },
                      "level_start level=4:int", "LogEventLevelStarted: level=4"},
        AnalyticsCase{"LevelCompleted",
                      [](AnalyticsController&) {
                        // The false becomes result=lose and the 17 becomes the duration, which the
                        // event places before the result.
                        Engine::Resources::Load<Korvo::FinishLevelGameEvent>("Shared/event_FinishLevel")
                            ->Raise({4, false, 17});
                      },
                      "level_finish level=4:int duration=17:int result=lose:string",
                      "LogEventLevelCompleted: level=4, duration=17, result=lose"},
        AnalyticsCase{"AdRevenue",
                      [](AnalyticsController&) {
                        // A quarter is exact in binary, so widening the float to a double still
                        // prints 0.25. The currency is added by the controller and is absent from
                        // the log line.
                        RaiseAd("e_AdRevenuePaid", Result("INTER", "inter-id", "", "", "", 0.25f));
                      },
                      "ad_paid position=:string ad_unit=inter-id:string ad_format=INTER:string ad_network=Net:string "
                      "currency=usd:string value=0.25:double",
                      "LogEventAdsRevenue: position=, ad_unit=inter-id, ad_format=INTER, ad_network=Net, value=0.25"},
        AnalyticsCase{"LoadSuccess", [](AnalyticsController&) { RaiseAd("e_Mrec_LoadSuccess", Result("mrec", "m")); },
                      "ad_load ad_type=mrec:string ad_unit_id=m:string position=:string result=success:string",
                      "LogLoadAdsSuccess: adType=mrec, adUnitId=m, position="},
        AnalyticsCase{"LoadFailed",
                      [](AnalyticsController&) {
                        // The code and the message are joined by a space into one reason, "NoFill
                        // none".
                        RaiseAd("e_AppOpen_LoadFailed", Result("app_open", "o", "", "NoFill", "none"));
                      },
                      "ad_load ad_type=app_open:string ad_unit_id=o:string position=:string result=failed:string "
                      "reason=NoFill none:string",
                      "LogLoadAdsFailed: adType=app_open, adUnitId=o, position=, reason=NoFill none"},
        AnalyticsCase{"ShowSuccess",
                      [](AnalyticsController&) {
                        // The result's placement is sent under the name "position".
                        RaiseAd("e_Interstitial_ShowSuccess", Result("inter", "i", "retry"));
                      },
                      "ad_show ad_type=inter:string ad_unit_id=i:string position=retry:string result=success:string",
                      "LogShowAdsSuccess: adType=inter, adUnitId=i, position=retry"},
        AnalyticsCase{"ShowFailed",
                      [](AnalyticsController&) {
                        RaiseAd("e_RewardedAd_ShowFailed", Result("rewarded", "r", "revive", "RewardNotReceived", "early"));
                      },
                      "ad_show ad_type=rewarded:string ad_unit_id=r:string position=revive:string "
                      "result=failed:string reason=RewardNotReceived early:string",
                      "LogShowAdsFailed: adType=rewarded, adUnitId=r, position=revive, reason=RewardNotReceived early"},
        AnalyticsCase{"ResourceLost", [](AnalyticsController& a) { a.LogResource(-50, "shop"); },
                      "currency_lose amount=50:int name=coin:string reason=shop:string",
                      "LogResource: amount=-50, reason=shop"},
        AnalyticsCase{"ResourceZeroIsAGain", [](AnalyticsController& a) { a.LogResource(0, "win"); },
                      "currency_gain amount=0:int name=coin:string reason=win:string",
                      "LogResource: amount=0, reason=win"},
        AnalyticsCase{"ResourceLowestInt", [](AnalyticsController& a) { a.LogResource(-2147483647 - 1, "x"); },
                      "currency_lose amount=2147483648:int name=coin:string reason=x:string",
                      "LogResource: amount=-2147483648, reason=x"},
        AnalyticsCase{"ButtonClick", [](AnalyticsController& a) { a.LogButtonClick("Play", "Home", "tap"); },
                      "btn_click name=Play:string screen=Home:string source=tap:string",
                      "LogButtonClick: name=Play, screen=Home, source=tap"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsTest, ThePassedCheckStartsRemoteConfigurationAndSetsTheDeviceAsUserId) {
  Make();
  // Raised before any time has passed, so the check cannot have finished.
  Engine::Resources::Load<Korvo::StartLevelGameEvent>("Shared/event_StartLevel")->Raise({1, 1});
  EXPECT_THAT(Lines(), IsEmpty()) << "nothing before the check has passed";
  EXPECT_THAT(log().Messages(Engine::LogType::Warning), IsEmpty()) << "not even a log line";
  runtime().RunFor(0.3f);
  const std::vector<nlohmann::json> lines = Lines();
  // The one line is the user id, which proves that the early level start was dropped and not
  // queued for later.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "user_id");
  EXPECT_EQ(lines[0]["value"], Engine::Device::uniqueIdentifier());
  EXPECT_TRUE(log().Contains("RemoteConfig configured and ready!"));
  analytics->SetUserProperty("skin", "3");
  EXPECT_EQ(Lines().back()["kind"], "user_property");
  // Covers the fetch delay of 0.5 s from the settings, so the fetch that the check started can
  // complete.
  runtime().RunFor(1.0f);
  EXPECT_TRUE(log().Contains("Fetch completed successfully!"));
}

TEST_F(AnalyticsTest, AFailedCheckLeavesAnalyticsOffAndRemoteConfigurationUnstarted) {
  Make("UnavailableMissing");
  // Longer than the check and the fetch delay together, so a late start of either would be
  // noticed.
  runtime().RunFor(2.0f);
  EXPECT_TRUE(log().Contains("AnalyticsController: could not resolve all the services' dependencies: UnavailableMissing"));
  // Tries a direct call, a raised event and a setter, since the three ways in must all be closed
  // while the controller is not ready.
  analytics->LogResource(5, "x");
  RaiseAd("e_Interstitial_ShowSuccess", Result("inter", "i", "retry"));
  analytics->SetUserId("someone");
  EXPECT_FALSE(analytics->isReady());
  EXPECT_THAT(Lines(), IsEmpty());
  // The message about the failed check is logged under another type, so it does not count here.
  EXPECT_THAT(log().Messages(Engine::LogType::Warning), IsEmpty());
  EXPECT_FALSE(log().Contains("Fetching data..."));
}

}  // namespace
