/*
 * Tests how RemoteConfigController turns fetched values into game settings. Make writes the
 * server's answer to a JSON file, points the service settings at it and loads the controller from
 * its prefab. A test then calls Initialize, runs game time past the fetch delay, and reads the
 * outcome from the shared assets, the log and the results gathered in fetched. The parameterised
 * tests cover successful fetches with odd values and fetches that do not succeed, and the last
 * test checks the list text without an engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/collection.h"
#include "engine/events/variable.h"
#include "engine/services/remote_config.h"
#include "engine/services/service_system.h"
#include "game/services/ad_config.h"
#include "game/services/remote_config_controller.h"
#include "support/engine_fixture.h"

namespace {

using Korvo::RemoteConfigController;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The controller from its prefab over the stand-in remote configuration, whose server is a file
// of this test's data folder; the scene's starting values are the shared assets' own.
class RemoteConfigTest : public Testing::EngineTest {
 protected:
  void Make(const nlohmann::json& server, const std::string& fetch = "success") {
    // The fixture clears this folder when it is constructed, so it may not exist yet.
    std::filesystem::create_directories(dataFolder());
    const std::string serverFile = dataFolder() + "/server.json";
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before the settings name it.
    std::ofstream(serverFile) << server.dump();
    // The delay of 0.5 seconds is why the tests run one second of game time before they look at
    // results.
    runtime().GetSystem<Engine::ServiceSystem>().SetSettings(
        {{"remoteConfig", {{"serverFile", serverFile}, {"fetches", fetch}, {"fetchDelay", 0.5}}}});
    // The root has to be set before the loads below, which name their assets by relative paths.
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    remote = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Services/RemoteConfig"))
                 ->GetComponent<RemoteConfigController>();
    ASSERT_NE(remote, nullptr);
    // Hooked up before any test calls Initialize, so no result can be missed.
    remote->FetchCompleted = [this](bool result) { fetched.push_back(result); };
    // These are the assets the controller writes to, so the tests see its work without asking the
    // controller itself.
    config = Engine::Resources::Load<Korvo::Ads::AdConfig>("Data/AdConfig");
    minLevelShowAds = Engine::Resources::Load<Engine::IntVariable>("Shared/remoteConfig_MinLevelShowAds");
    minLevelCrossPromotion = Engine::Resources::Load<Engine::IntVariable>("Shared/remoteConfig_MinLevelShowCrossPromotionVideo");
    rateLevels = Engine::Resources::Load<Engine::IntCollection>("Shared/remoteConfig_ShowRateLevels");
  }
  Engine::RemoteConfig& service() { return runtime().GetSystem<Engine::ServiceSystem>().remoteConfig(); }

  // The pointers stay null until Make has run. The fixture does not delete what they point to.
  RemoteConfigController* remote = nullptr;
  Korvo::Ads::AdConfig* config = nullptr;
  Engine::IntVariable* minLevelShowAds = nullptr;
  Engine::IntVariable* minLevelCrossPromotion = nullptr;
  Engine::IntCollection* rateLevels = nullptr;
  // Gets one entry for each FetchCompleted call, so a match with ElementsAre(true) also proves
  // that it was called exactly once.
  std::vector<bool> fetched;
};

TEST_F(RemoteConfigTest, TheValuesHeldAtStartAreTheDefaultsAndTheFetchAlwaysAsksTheServer) {
  Make(nlohmann::json::object());
  remote->Initialize();
  // The defaults are held as text at this point: the interval keeps a decimal part, the levels are
  // plain integers, and the list is joined with bars.
  EXPECT_EQ(service().GetValue("interstitialAd_Interval").StringValue(), "30.0");
  EXPECT_EQ(service().GetValue("minLevelShowAd").StringValue(), "3");
  EXPECT_EQ(service().GetValue("minLevelShowCrossPromotionVideo").StringValue(), "5");
  EXPECT_EQ(service().GetValue("showRateLevelData").StringValue(), "5|15|30");
  EXPECT_TRUE(log().Contains("RemoteConfig configured and ready!"));
  // Logged before any game time has run, so the fetch starts within Initialize.
  EXPECT_TRUE(log().Contains("Fetching data..."));
  runtime().RunFor(1.0f);
  EXPECT_THAT(fetched, ElementsAre(true));
  EXPECT_TRUE(log().Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log().ContainsSubstring("Remote data loaded and ready (last fetch time ", Engine::LogType::Log));
  EXPECT_FLOAT_EQ(config->intervalBetweenAds, 30.0f) << "an empty server leaves the defaults";
  EXPECT_THAT(rateLevels->items(), ElementsAre(5, 15, 30));
}

// What a successful fetch brings and what it leaves.
struct RemoteCase {
  const char* name;
  // A key left out here keeps its default: 30 seconds, levels 3 and 5, and the list 5, 15, 30.
  nlohmann::json server;
  float interval;
  int minLevelShowAds;
  int minLevelCrossPromotion;
  std::vector<int> rateLevels;
  const char* warning;  // a log line of the apply, or ""
};

// WithParamInterface adds the parameter to a fixture that already is a test class.
class RemoteValuesTest : public RemoteConfigTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValuesTest, ASuccessfulFetchWritesTheConvertedValuesBack) {
  const RemoteCase& c = GetParam();
  Make(c.server);
  remote->Initialize();
  runtime().RunFor(1.0f);
  EXPECT_THAT(fetched, ElementsAre(true));
  EXPECT_FLOAT_EQ(config->intervalBetweenAds, c.interval);
  EXPECT_EQ(minLevelShowAds->value(), c.minLevelShowAds);
  EXPECT_EQ(minLevelCrossPromotion->value(), c.minLevelCrossPromotion);
  EXPECT_THAT(rateLevels->items(), ElementsAreArray(c.rateLevels));
  // An empty string means that the case expects no particular line beyond the one checked below.
  if (*c.warning) {
    EXPECT_TRUE(log().Contains(c.warning)) << c.warning;
  }
  // The logged level is the converted one: a server value of 6.9 has to show up as
  // minLevelShowAd=6.
  EXPECT_TRUE(log().Contains("RemoteConfigController: minLevelShowAd=" + std::to_string(c.minLevelShowAds)));
}

// The expected numbers show the conversions. 4294967299 is 2^32 + 3, so its low 32 bits give 3,
// while -1 stays -1. A level of 6.9 loses its fraction and becomes 6. In "5|x||12" the text piece
// and the empty piece drop out, leaving 5 and 12, whereas an empty text gives an empty list and
// not the default one. An interval of 0 is accepted, but -5 is refused, and so is 1e300, which is
// finite as a double but too large for a float.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteValuesTest,
    ::testing::Values(
        RemoteCase{"AllFour",
                   {{"interstitialAd_Interval", 45.5},
                    {"minLevelShowAd", 4},
                    {"minLevelShowCrossPromotionVideo", 7},
                    {"showRateLevelData", "8|20"}},
                   45.5f, 4, 7, {8, 20}, "RemoteConfigController: interstitialAd_Interval=45.5"},
        RemoteCase{"UnreadablePiecesAreSkipped", {{"showRateLevelData", "5|x||12"}}, 30.0f, 3, 5, {5, 12},
                   "RemoteConfigController: showRateLevelData=5|x||12"},
        RemoteCase{"DuplicatesStay", {{"showRateLevelData", "7|7"}}, 30.0f, 3, 5, {7, 7}, ""},
        RemoteCase{"EmptyList", {{"showRateLevelData", ""}}, 30.0f, 3, 5, {}, "RemoteConfigController: showRateLevelData="},
        RemoteCase{"LevelsKeepTheirLow32Bits", {{"minLevelShowAd", 4294967299LL}, {"minLevelShowCrossPromotionVideo", -1}},
                   30.0f, 3, -1, {5, 15, 30}, "RemoteConfigController: minLevelShowAd=3"},
        RemoteCase{"ARealLevelIsCut", {{"minLevelShowAd", 6.9}}, 30.0f, 6, 5, {5, 15, 30}, ""},
        RemoteCase{"ANegativeIntervalIsRefused", {{"interstitialAd_Interval", -5}}, 30.0f, 3, 5, {5, 15, 30},
                   "RemoteConfigController: interstitialAd_Interval -5 is not a finite number of seconds of 0 or more; "
                   "it stays 30"},
        RemoteCase{"AnEndlessIntervalIsRefused", {{"interstitialAd_Interval", 1e300}}, 30.0f, 3, 5, {5, 15, 30},
                   "RemoteConfigController: interstitialAd_Interval 1e+300 is not a finite number of seconds of 0 or "
                   "more; it stays 30"},
        RemoteCase{"ATextIntervalIsRefused", {{"interstitialAd_Interval", "soon"}, {"minLevelShowAd", "x"}}, 30.0f, 3, 5,
                   {5, 15, 30}, "RemoteConfigController: interstitialAd_Interval \"soon\" is not a number; it stays 30"},
        RemoteCase{"AZeroIntervalIsTaken", {{"interstitialAd_Interval", 0}}, 0.0f, 3, 5, {5, 15, 30},
                   "RemoteConfigController: interstitialAd_Interval=0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fetch that does not succeed changes nothing and says why.
struct FetchCase {
  const char* name;
  const char* outcome;
  // Logged for the way the fetch task ended, which is separate from the status that the fetch
  // reports.
  const char* taskLine;
  const char* statusLine;  // followed by the frame number
};

class RemoteFetchTest : public RemoteConfigTest, public ::testing::WithParamInterface<FetchCase> {};

// A fetch without success must report false once and leave the settings as they were, even though
// the server file holds usable values.
TEST_P(RemoteFetchTest, AFetchThatDoesNotSucceedChangesNothing) {
  const FetchCase& c = GetParam();
  // The values differ from the defaults 30, 3 and 5|15|30, so applying them by mistake would show
  // in the checks below.
  Make({{"interstitialAd_Interval", 60}, {"minLevelShowAd", 9}, {"showRateLevelData", "1"}}, c.outcome);
  remote->Initialize();
  runtime().RunFor(1.0f);
  EXPECT_THAT(fetched, ElementsAre(false));
  EXPECT_TRUE(log().Contains(c.taskLine));
  EXPECT_TRUE(log().ContainsSubstring(c.statusLine, Engine::LogType::Log)) << c.statusLine;
  EXPECT_FLOAT_EQ(config->intervalBetweenAds, 30.0f);
  EXPECT_EQ(minLevelShowAds->value(), 3);
  EXPECT_THAT(rateLevels->items(), ElementsAre(5, 15, 30));
  // The values are not even examined, so the controller has nothing to warn about.
  EXPECT_FALSE(log().ContainsSubstring("RemoteConfigController:", Engine::LogType::Warning));
}

// Pending shows that the task's end does not decide the result: the task completes successfully,
// yet false is reported because the fetch is still pending. Cancelled shares that status line and
// differs only in its task line.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteFetchTest,
    ::testing::Values(FetchCase{"Failed", "error", "Fetch encountered an error.", "Fetch failed for unknown reason"},
                      FetchCase{"Throttled", "throttled", "Fetch encountered an error.", "Fetch throttled until "},
                      FetchCase{"Pending", "pending", "Fetch completed successfully!", "Latest Fetch call still pending."},
                      FetchCase{"Cancelled", "cancelled", "Fetch canceled.", "Latest Fetch call still pending."}),
    [](const auto& info) { return std::string(info.param.name); });

// Both functions are static, so this test needs neither the fixture nor a controller.
TEST(RateLevelsTextTest, TheListTextJoinsWithBarsAndReadsBack) {
  EXPECT_EQ(RemoteConfigController::RateLevelsText({5, 15, 30}), "5|15|30");
  EXPECT_EQ(RemoteConfigController::RateLevelsText({}), "");
  EXPECT_THAT(RemoteConfigController::ParseRateLevels("5|x||12"), ElementsAre(5, 12));
  EXPECT_THAT(RemoteConfigController::ParseRateLevels(""), IsEmpty());
  // 2147483647 is the largest 32-bit int and is kept. 2147483648 does not fit and is dropped, not
  // clamped. "4 " is dropped for its trailing space, since a piece must be a number as a whole.
  EXPECT_THAT(RemoteConfigController::ParseRateLevels("-3|2147483647|2147483648|4 "), ElementsAre(-3, 2147483647));
}

}  // namespace
