/*
 * Drives the ad manager through a fake mediation service and checks what comes out on both sides.
 * A test raises the shared request events, answers in the service's place by calling the callbacks
 * the manager registered, and then compares the calls the fake recorded with the event lines the
 * trail collected. Config values are changed before Make, because Make creates the manager and
 * runs its start step. Game time moves on just when a test steps the runtime, so reload delays and
 * pacing blocks are measured without real waiting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/data/asset_database.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/event_listener.h"
#include "engine/events/game_event.h"
#include "engine/services/service_system.h"
#include "game/services/ads_manager.h"
#include "game/services/fake_ad_mediation.h"
#include "support/engine_fixture.h"

namespace {

using Engine::AdFormat;
using Korvo::Ads::AdResult;
using Korvo::Ads::AdsManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every raise of the ad manager's events as a line: "e_Interstitial_ShowSuccess inter/unit
// placement=retry network=Net error=", "e_BannerResize 0,150", "e_AdServiceReady".
class AdEventTrail {
 public:
  // Has to run before the service reports ready, or the trail would miss e_AdServiceReady. The
  // loops are split by payload type because Add deduces its template arguments from the event's
  // type.
  void Watch(const AdsManager& ads) {
    for (Engine::GameEvent* e : {ads.e_AdServiceReady, ads.e_AppOpen_Unavailable, ads.e_AppOpen_ShowReady}) Add(e);
    for (Engine::StringGameEvent* e : {ads.e_Interstitial_Unavailable, ads.e_RewardedAd_Unavailable}) Add(e);
    Add(ads.e_BannerResize);
    for (Korvo::Ads::AdResultGameEvent* e :
         {ads.e_AppOpen_LoadSuccess, ads.e_AppOpen_LoadFailed, ads.e_AppOpen_ShowSuccess, ads.e_AppOpen_ShowFailed,
          ads.e_Banner_LoadSuccess, ads.e_Banner_LoadFailed, ads.e_Interstitial_LoadSuccess,
          ads.e_Interstitial_LoadFailed, ads.e_Interstitial_ShowSuccess, ads.e_Interstitial_ShowFailed,
          ads.e_RewardedAd_LoadSuccess, ads.e_RewardedAd_LoadFailed, ads.e_RewardedAd_ShowSuccess,
          ads.e_RewardedAd_ShowFailed, ads.e_RewardedAd_ReceivedReward, ads.e_Mrec_LoadSuccess, ads.e_Mrec_LoadFailed,
          ads.e_AdRevenuePaid})
      Add(e);
  }
  // The lines of one event, its name left off.
  std::vector<std::string> Of(const std::string& event) const {
    // The space after the name keeps one event from matching another whose name merely starts the
    // same. "e_RewardedAd_Unavailable revive" yields "revive"; an event without payload has no
    // space in its line and is therefore not found here, so Count is the one to use for it.
    std::vector<std::string> found;
    for (const std::string& line : lines)
      if (line.rfind(event + " ", 0) == 0) found.push_back(line.substr(event.size() + 1));
    return found;
  }
  int Count(const std::string& event) const {
    int n = 0;
    // The exact comparison catches events without payload, such as "e_AdServiceReady", and the
    // prefix test catches the rest. The whole condition is evaluated before the addition, so a
    // line adds 1 or 0.
    for (const std::string& line : lines) n += line == event || line.rfind(event + " ", 0) == 0;
    return n;
  }

  // Kept in the order of the raises across different events, which lets a test check that one
  // event came before another. The probes hold a reference to this vector, so the trail must stay
  // in place once Watch has run.
  std::vector<std::string> lines;

 private:
  // The payload's type picks the overload, and an event without payload ends up here. The other
  // overloads start with a space, which Of and Count rely on to find the end of the name.
  static std::string Describe() { return ""; }
  static std::string Describe(const std::string& placement) { return " " + placement; }
  static std::string Describe(const Engine::Vector2& size) {
    return " " + std::to_string(static_cast<int>(size.x)) + "," + std::to_string(static_cast<int>(size.y));
  }
  // Empty fields are left out, so an expected line also proves which fields the manager did not
  // fill: a failed show without "network=" had no network name.
  static std::string Describe(const AdResult& r) {
    std::string line = " " + r.adFormat + "/" + r.adUnitId;
    if (!r.placement.empty()) line += " placement=" + r.placement;
    if (!r.networkName.empty()) line += " network=" + r.networkName;
    if (!r.errorCode.empty()) line += " error=" + r.errorCode + ":" + r.errorMessage;
    // Four characters keep two decimals of an amount below ten: 0.5 becomes "0.500000" and then
    // "0.50".
    if (r.revenue != 0.0f) line += " revenue=" + std::to_string(r.revenue).substr(0, 4);
    return line;
  }
  // A base without type parameters lets probes for different payloads share one vector, and its
  // virtual destructor lets them be deleted through it.
  struct ProbeBase {
    virtual ~ProbeBase() = default;
  };
  template <class... Payload>
  struct Probe final : ProbeBase, Engine::EventListener<Payload...> {
    Probe(std::vector<std::string>& lines, std::string name) : lines(lines), name(std::move(name)) {}
    // The expansion passes on as many arguments as the event has, from none to one of the
    // described types.
    void OnEventRaised(const Payload&... payload) override { lines.push_back(name + Describe(payload...)); }
    std::vector<std::string>& lines;
    std::string name;
  };
  template <class... Payload>
  void Add(Engine::GameEventT<Payload...>* event) {
    // A failed assertion leaves just this Add; Watch carries on with the next event, so several
    // unset events are reported in one run.
    ASSERT_NE(event, nullptr) << "the prefab sets every event";
    auto probe = std::make_unique<Probe<Payload...>>(lines, event->name());
    // The listener is registered by address. Moving the unique_ptr into the vector afterwards does
    // not move the probe itself, so that address stays valid.
    event->RegisterListener(*probe);
    probes_.push_back(std::move(probe));
  }
  std::vector<std::unique_ptr<ProbeBase>> probes_;
};

// The ad manager from its prefab over a fake service that the test answers for; the events are
// the shared assets, watched in order.
class AdsManagerTest : public Testing::EngineTest {
 protected:
  // The fake and the asset root must be in place before Make loads and starts the prefab. The ids
  // differ from one another so that a mixed-up unit shows in the recorded calls.
  AdsManagerTest() {
    auto fake = std::make_unique<Testing::FakeAdMediation>();
    // Taken before the move, after which the service system owns the fake and this pointer is only
    // borrowed.
    service = fake.get();
    runtime().GetSystem<Engine::ServiceSystem>().SetAds(std::move(fake));
    Engine::AssetDatabase::Current().SetRoot(WEBSWING_SOURCE_DIR "/assets");
    // The tests count on this being the same config object that the prefab's manager reads, so
    // edits made here reach it.
    config = Engine::Resources::Load<Korvo::Ads::AdConfig>("Data/AdConfig");
    config->appOpenId = "open-id";
    config->bannerId = "banner-id";
    config->interstitialId = "inter-id";
    config->rewardedAdId = "rewarded-id";
    config->mrecAdId = "mrec-id";
    config->sdkKey = "key";
  }
  // Makes the manager; it initialises in its start step, and the service reports ready unless
  // told not to.
  void Make(bool reportReady = true) {
    ads = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Services/Ads"))
              ->GetComponent<AdsManager>();
    ASSERT_NE(ads, nullptr);
    // Watching starts before the step, so events raised during the start step are recorded too.
    trail.Watch(*ads);
    Step();
    if (reportReady) {
      // Shows that the start step handed the service its callback; calling an empty function on
      // the next line would throw.
      ASSERT_TRUE(service->initialized);
      service->initialized({});
    }
  }
  template <class T>
  static T* Shared(const std::string& name) {
    return Engine::Resources::Load<T>("Shared/" + name);
  }
  void RunFor(float seconds) { runtime().RunFor(seconds, 0.25f); }
  // The format carries the service's own name, such as "INTER", while the manager's load and show
  // results say "inter". The revenue of 0.5 appears in a trail line only if the manager copies it
  // into its result.
  Engine::AdInfo Info(AdFormat format, const std::string& id) const {
    return Engine::AdInfo{id, Testing::FakeAdMediation::Name(format), "Net", 0.5};
  }
  // A full-screen ad made ready and requested through its event.
  void Request(AdFormat format, const std::string& placement = "") {
    // Readiness is set on the fake alone, so a refusal after this call comes from the manager's
    // pacing and not from a missing ad.
    service->ready.insert(format);
    RequestUnready(format, placement);
  }
  // Goes through the shared events as the game does, not through the manager's methods. The
  // app-open event has no payload, so a placement given for that format is dropped; banner formats
  // raise nothing.
  void RequestUnready(AdFormat format, const std::string& placement = "") {
    if (format == AdFormat::AppOpen) Shared<Engine::GameEvent>("event_AppOpenAdsShow")->Raise();
    if (format == AdFormat::Interstitial) Shared<Engine::StringGameEvent>("event_InterstitialAdsShow")->Raise(placement);
    if (format == AdFormat::Rewarded) Shared<Engine::StringGameEvent>("event_RewardedAdsShow")->Raise(placement);
  }
  // Asks the fake what is on screen rather than the manager what it believes.
  bool BannerShown() const { return service->shownBanners.contains("banner-id"); }
  bool MrecShown() const { return service->shownBanners.contains("mrec-id"); }

  Testing::FakeAdMediation* service = nullptr;
  Korvo::Ads::AdConfig* config = nullptr;
  AdsManager* ads = nullptr;
  AdEventTrail trail;
};

// Readiness is held back so that the calls before and after it can be checked apart.
TEST_F(AdsManagerTest, StartUpHandsTheKeyOverRegistersEachFormatLoadsThemAllAndReportsReady) {
  Make(false);
  EXPECT_THAT(service->calls, ElementsAre("SetSdkKey key", "Initialize"));
  EXPECT_THAT(trail.lines, IsEmpty());
  service->initialized({});
  // The list is exact and ordered, and still contains the first two calls. The callbacks are
  // registered before the first load, so an answer that comes at once finds its handler.
  EXPECT_THAT(service->calls,
              ElementsAre("SetSdkKey key", "Initialize", "SetCallbacks APPOPEN", "SetCallbacks BANNER",
                          "SetCallbacks INTER", "SetCallbacks REWARDED", "SetCallbacks MREC", "LoadAd APPOPEN open-id",
                          "CreateBanner BANNER banner-id", "SetBannerBackgroundColor banner-id black",
                          "StartBannerAutoRefresh banner-id", "LoadAd INTER inter-id", "CreateBanner MREC mrec-id",
                          "LoadAd REWARDED rewarded-id"));
  EXPECT_THAT(trail.lines, ElementsAre("e_AdServiceReady"));
  EXPECT_FALSE(BannerShown()) << "the banner stays hidden until it is asked for";
}

TEST_F(AdsManagerTest, AFormatWithAnEmptyUnitIdGetsNoCallbacksButItsLoadIsStillRequested) {
  // Cleared before Make because the callbacks are registered when the service reports ready.
  config->interstitialId.clear();
  Make();
  EXPECT_THAT(service->CallsStartingWith("SetCallbacks"),
              ElementsAre("SetCallbacks APPOPEN", "SetCallbacks BANNER", "SetCallbacks REWARDED", "SetCallbacks MREC"));
  EXPECT_THAT(service->CallsStartingWith("LoadAd INTER"), ElementsAre("LoadAd INTER "));
}

// Consecutive load failures of one full-screen format, each answered by its reload.
struct RetryCase {
  const char* name;
  AdFormat format;
  const char* unitId;
  const char* failedEvent;
  const char* successEvent;
};

// Runs the same checks on the three full-screen formats; the case supplies the names and ids that
// differ.
class AdsRetryTest : public AdsManagerTest, public ::testing::WithParamInterface<RetryCase> {
 protected:
  // Fails the format's load now and gives the game time until its reload is asked for (or
  // nothing within 100 s).
  std::optional<float> FailAndTimeTheReload() {
    const RetryCase& c = GetParam();
    const std::string load = "LoadAd " + Testing::FakeAdMediation::Name(c.format);
    // Counted before the failure, so the load made at start-up and earlier reloads are not
    // mistaken for the new one, even if the new one came immediately.
    const std::size_t before = service->CallsStartingWith(load).size();
    service->Of(c.format).onLoadFailed(c.unitId, Engine::AdError{Engine::AdErrorCode::NoFill, "no ad"});
    const float start = Engine::Time::time();
    // The limit lies well above the longest delay of 64 s, so an empty result means that no reload
    // was scheduled, not that the wait was too short.
    while (Engine::Time::time() - start < 100.0f) {
      // Quarter-second steps limit how late a reload is noticed, which the tolerances in the tests
      // allow for.
      runtime().Step(0.25f);
      if (service->CallsStartingWith(load).size() > before) return Engine::Time::time() - start;
    }
    return std::nullopt;
  }
};

TEST_P(AdsRetryTest, FailedLoadsRetryAfterDoublingDelaysUpTo64SecondsAndASuccessStartsAgain) {
  const RetryCase& c = GetParam();
  Make();
  // The delay is two to the power of the failures in a row, held at 64: the sixth failure gives 64
  // s, and the seventh would give 128 s without the cap. The case needs a config whose retry limit
  // lets seven failures through.
  for (const float delay : {2.0f, 4.0f, 8.0f, 16.0f, 32.0f, 64.0f, 64.0f}) {
    const std::optional<float> waited = FailAndTimeTheReload();
    ASSERT_TRUE(waited) << "a reload after " << delay << " s";
    EXPECT_GE(*waited, delay - 0.01f);
    EXPECT_LE(*waited, delay + 0.5f);
  }
  EXPECT_EQ(trail.Count(c.failedEvent), 7);
  // No ad was reported loaded until now; this success has to clear the count of failures.
  service->Of(c.format).onLoaded(c.unitId, Info(c.format, c.unitId));
  EXPECT_EQ(trail.Count(c.successEvent), 1);
  const std::optional<float> afterSuccess = FailAndTimeTheReload();
  ASSERT_TRUE(afterSuccess);
  // The first delay of 2 s plus the same half second of tolerance. Without the reset the wait
  // would be 64 s again.
  EXPECT_LE(*afterSuccess, 2.5f) << "a success resets the delay";
}

TEST_P(AdsRetryTest, MaxRetryCountFailuresStopTheReloadsAndTheEvent) {
  const RetryCase& c = GetParam();
  // Has to precede the failures, since the manager compares their number with this limit.
  config->maxRetryCount = 2;
  Make();
  ASSERT_TRUE(FailAndTimeTheReload());
  ASSERT_TRUE(FailAndTimeTheReload());
  // Waits the full 100 s of game time before it concludes that no reload is coming.
  EXPECT_FALSE(FailAndTimeTheReload()) << "the third failure in a row is not retried";
  EXPECT_EQ(trail.Count(c.failedEvent), 2) << "nor reported";
}

TEST_P(AdsRetryTest, ALoadFailureReportsTheFormatTheUnitAndTheServiceError) {
  const RetryCase& c = GetParam();
  Make();
  service->Of(c.format).onLoadFailed(c.unitId, Engine::AdError{Engine::AdErrorCode::NoFill, "no ad"});
  service->Of(c.format).onLoaded(c.unitId, Info(c.format, c.unitId));
  // These are the manager's own format names, which differ from the "APPOPEN", "INTER" and
  // "REWARDED" of the fake's calls.
  const std::string format = c.format == AdFormat::AppOpen ? "app_open" : c.format == AdFormat::Interstitial ? "inter" : "rewarded";
  // The error code arrives as its name and the message unchanged. No placement appears, because a
  // load is not tied to a request.
  EXPECT_THAT(trail.Of(c.failedEvent), ElementsAre(format + "/" + c.unitId + " error=NoFill:no ad"));
  EXPECT_THAT(trail.Of(c.successEvent), ElementsAre(format + "/" + c.unitId + " network=Net"));
}

// The three tests above run once per format, and the lambda puts the case's name into the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Formats, AdsRetryTest,
    ::testing::Values(RetryCase{"AppOpen", AdFormat::AppOpen, "open-id", "e_AppOpen_LoadFailed", "e_AppOpen_LoadSuccess"},
                      RetryCase{"Interstitial", AdFormat::Interstitial, "inter-id", "e_Interstitial_LoadFailed",
                                "e_Interstitial_LoadSuccess"},
                      RetryCase{"Rewarded", AdFormat::Rewarded, "rewarded-id", "e_RewardedAd_LoadFailed",
                                "e_RewardedAd_LoadSuccess"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, BannersAndMediumRectanglesFailWithoutRetryAndTheBannerReportsItsHeightFirst) {
  Make();
  service->Of(AdFormat::Banner).onLoadFailed("banner-id", Engine::AdError{Engine::AdErrorCode::NoFill, "none"});
  service->Of(AdFormat::Mrec).onLoadFailed("mrec-id", Engine::AdError{Engine::AdErrorCode::NetworkError, "down"});
  // Longer than the largest full-screen delay of 64 s, so a banner reload on the same schedule
  // would have shown up.
  RunFor(70.0f);
  // The two calls are the ones from start-up, one for the banner and one for the medium rectangle.
  EXPECT_EQ(service->CallsStartingWith("CreateBanner").size(), 2u) << "no retry";
  service->Of(AdFormat::Banner).onLoaded("banner-id", Info(AdFormat::Banner, "banner-id"));
  service->Of(AdFormat::Mrec).onLoaded("mrec-id", Info(AdFormat::Mrec, "mrec-id"));
  // The resize comes before the success, so a listener to the success can already know the height.
  // One dp is a pixel at 160 dpi, hence 50 * 480 / 160 = 150. The medium rectangle raises no
  // resize.
  EXPECT_THAT(trail.lines, ElementsAre("e_AdServiceReady", "e_Banner_LoadFailed banner/banner-id error=NoFill:none",
                                       "e_Mrec_LoadFailed mrec/mrec-id error=NetworkError:down",
                                       "e_BannerResize 0,150", "e_Banner_LoadSuccess banner/banner-id network=Net",
                                       "e_Mrec_LoadSuccess mrec/mrec-id network=Net"))
      << "50 dp at 480 dpi are 150 pixels";
}

// The format stays "MREC" and "INTER" here, unlike in load and show results. Revenue is passed on
// even though no show was requested in this test.
TEST_F(AdsManagerTest, RevenueOfAnyFormatIsReportedWithTheServicesFormatName) {
  Make();
  service->Of(AdFormat::Mrec).onRevenuePaid("mrec-id", Info(AdFormat::Mrec, "mrec-id"));
  service->Of(AdFormat::Interstitial).onRevenuePaid("inter-id", Info(AdFormat::Interstitial, "inter-id"));
  EXPECT_THAT(trail.Of("e_AdRevenuePaid"),
              ElementsAre("MREC/mrec-id network=Net revenue=0.50", "INTER/inter-id network=Net revenue=0.50"));
}

TEST_F(AdsManagerTest, FullScreenAdsShowAndAnswerWithTheirPlacementAndAreRefusedWhenNotReady) {
  Make();
  // Nothing has been marked ready, so these three requests are refused. The refusal hands the
  // placement back, which tells the asker which request it answers.
  RequestUnready(AdFormat::Interstitial, "retry");
  RequestUnready(AdFormat::Rewarded, "revive");
  RequestUnready(AdFormat::AppOpen);
  EXPECT_THAT(trail.Of("e_Interstitial_Unavailable"), ElementsAre("retry"));
  EXPECT_THAT(trail.Of("e_RewardedAd_Unavailable"), ElementsAre("revive"));
  EXPECT_EQ(trail.Count("e_AppOpen_Unavailable"), 1);
  for (const char* line : {"ShowInterstitial: retry", "ShowInterstitial: retry Unavailable", "ShowRewardedAd: revive",
                           "ShowRewardedAd: revive Unavailable", "ShowAppOpen", "ShowAppOpen Unavailable"})
    EXPECT_TRUE(log().Contains(line)) << line;

  // Shows although a request was just refused: a refusal starts no pacing block.
  Request(AdFormat::Interstitial, "next_level");
  EXPECT_THAT(service->CallsStartingWith("ShowAd"), ElementsAre("ShowAd INTER inter-id"));
  service->Of(AdFormat::Interstitial).onHidden("inter-id", Info(AdFormat::Interstitial, "inter-id"));
  // Success is reported at the close, not when the ad appears, and carries the placement
  // remembered from the request.
  EXPECT_THAT(trail.Of("e_Interstitial_ShowSuccess"), ElementsAre("inter/inter-id placement=next_level network=Net"));
  // One load from start-up and one from the close, so the next ad is being fetched before it is
  // asked for.
  EXPECT_EQ(service->CallsStartingWith("LoadAd INTER").size(), 2u) << "reloaded at the close";

  // Requested right after an interstitial, which is allowed because pacing does not hold back
  // rewarded ads.
  Request(AdFormat::Rewarded, "earn_coins");
  // A display failure also ends the show: it is answered with its placement and followed by a
  // reload, as a close is.
  service->Of(AdFormat::Rewarded).onDisplayFailed("rewarded-id", Engine::AdError{Engine::AdErrorCode::AdDisplayFailed, "x"},
                                                  Info(AdFormat::Rewarded, "rewarded-id"));
  EXPECT_THAT(trail.Of("e_RewardedAd_ShowFailed"), ElementsAre("rewarded/rewarded-id placement=earn_coins error=AdDisplayFailed:x"));
  EXPECT_EQ(service->CallsStartingWith("LoadAd REWARDED").size(), 2u);
}

TEST_F(AdsManagerTest, AnAppOpenAdAnnouncesItselfAndAnswersWithoutPlacementOrNetwork) {
  Make();
  Request(AdFormat::AppOpen);
  EXPECT_TRUE(log().Contains("ShowAppOpen Ready"));
  EXPECT_EQ(trail.Count("e_AppOpen_ShowReady"), 1);
  service->Of(AdFormat::AppOpen).onHidden("open-id", Info(AdFormat::AppOpen, "open-id"));
  // The bare line proves that placement and network were left empty, although the service supplied
  // a network.
  EXPECT_THAT(trail.Of("e_AppOpen_ShowSuccess"), ElementsAre("app_open/open-id"));
  RunFor(31.0f);  // past the block the shown ad started
  Request(AdFormat::AppOpen);
  service->Of(AdFormat::AppOpen).onDisplayFailed("open-id", Engine::AdError{Engine::AdErrorCode::AdDisplayFailed, "x"},
                                                 Info(AdFormat::AppOpen, "open-id"));
  // The service's error is not passed on for this format either, unlike for interstitials and
  // rewarded ads.
  EXPECT_THAT(trail.Of("e_AppOpen_ShowFailed"), ElementsAre("app_open/open-id"));
}

// Pacing: what starts blocks when, and whether app-open ads and interstitials are refused at a
// later moment. Times are seconds of game time from the first start.
struct BlockStart {
  float at;
  const char* what;  // "interstitial", "rewarded", "appOpen" (shown ads) or "block5"
};
struct BlockCase {
  const char* name;
  // Copied into the config's intervalBetweenAds: the seconds that a shown full-screen ad blocks.
  // The timed block brings its own length.
  float interval;
  // In ascending order of time, since the test can only run forwards.
  std::vector<BlockStart> starts;
  // Later than the last start. The cases probe half a second to either side of a block's end,
  // which leaves room for the step size.
  float probeAt;
  bool blocked;
};

// Adds no helpers; it pairs the fixture with the pacing cases.
class AdsBlockTest : public AdsManagerTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(AdsBlockTest, FullScreenAdsAndTheTimedBlockHoldBackAppOpenAdsAndInterstitials) {
  const BlockCase& c = GetParam();
  config->intervalBetweenAds = c.interval;
  Make();
  const float start = Engine::Time::time();
  // Steps by at most a quarter second and shortens the last step to land on t. The small margin
  // ends the loop when rounding leaves a sliver of time.
  const auto runTo = [&](float t) {
    while (Engine::Time::time() - start < t - 1e-3f) runtime().Step(std::min(0.25f, t - (Engine::Time::time() - start)));
  };
  for (const BlockStart& s : c.starts) {
    runTo(s.at);
    const std::string what = s.what;
    if (what == "block5") Shared<Engine::IntGameEvent>("event_AppOpenAdsBlock")->Raise(5);
    if (what == "interstitial") Request(AdFormat::Interstitial, "next_level");
    if (what == "rewarded") Request(AdFormat::Rewarded, "revive");
    if (what == "appOpen") Request(AdFormat::AppOpen);
  }
  // A timed block shows no ad, so it is taken off the expected number. With an interstitial at 0 s
  // and a rewarded ad at 20 s, two shows are expected although the second falls within the first
  // one's block.
  EXPECT_EQ(service->CallsStartingWith("ShowAd").size(), c.starts.size() - std::count_if(c.starts.begin(), c.starts.end(), [](const BlockStart& s) {
              return std::string(s.what) == "block5";
            })) << "each requested ad showed: rewarded ads are never blocked";
  runTo(c.probeAt);
  // These are counts of running blocks, not flags, so one block's end does not lift another that
  // still runs.
  EXPECT_EQ(ads->blockAppOpenCount() > 0, c.blocked);
  EXPECT_EQ(ads->blockInterstitialCount() > 0, c.blocked);
  const std::size_t shows = service->CallsStartingWith("ShowAd").size();
  // The ad is made ready first, so pacing is the one reason left for a refusal.
  Request(AdFormat::AppOpen);
  EXPECT_EQ(trail.Count("e_AppOpen_Unavailable"), c.blocked ? 1 : 0);
  if (c.blocked) {  // else the app-open ad showed and blocks the interstitial itself
    Request(AdFormat::Interstitial, "retry");
    EXPECT_THAT(trail.Of("e_Interstitial_Unavailable"), ElementsAre("retry"));
  }
  // A free moment adds the single app-open show; a blocked one adds nothing for either request.
  EXPECT_EQ(service->CallsStartingWith("ShowAd").size(), shows + (c.blocked ? 0 : 1));
}

// Blocks overlap rather than add up. Five-second blocks from 0 s and 3 s end at 5 s and 8 s, so
// 7.5 s is still blocked and 8.5 s is free. A rewarded ad at 20 s with an interval of 30 s blocks
// until 50 s, past the interstitial's own end at 30 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsBlockTest,
    ::testing::Values(BlockCase{"InterstitialBlocksForTheInterval", 30.0f, {{0.0f, "interstitial"}}, 29.5f, true},
                      BlockCase{"InterstitialBlockEnds", 30.0f, {{0.0f, "interstitial"}}, 30.5f, false},
                      BlockCase{"AppOpenBlocks", 30.0f, {{0.0f, "appOpen"}}, 29.5f, true},
                      BlockCase{"TheRemoteIntervalCounts", 10.0f, {{0.0f, "appOpen"}}, 10.5f, false},
                      BlockCase{"RewardedShowsDuringABlockAndBlocksAnew", 30.0f,
                                {{0.0f, "interstitial"}, {20.0f, "rewarded"}}, 49.5f, true},
                      BlockCase{"RewardedBlockEnds", 30.0f, {{0.0f, "interstitial"}, {20.0f, "rewarded"}}, 50.5f, false},
                      BlockCase{"BlockFiveSeconds", 30.0f, {{0.0f, "block5"}}, 4.5f, true},
                      BlockCase{"BlockFiveSecondsEnds", 30.0f, {{0.0f, "block5"}}, 5.5f, false},
                      BlockCase{"OverlappingBlocksHoldUntilTheLaterEnds", 30.0f, {{0.0f, "block5"}, {3.0f, "block5"}},
                                7.5f, true},
                      BlockCase{"OverlappingBlocksEnd", 30.0f, {{0.0f, "block5"}, {3.0f, "block5"}}, 8.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, TheBannerAndTheMediumRectangleNeverShowTogetherAndFullScreenAdsHideBoth) {
  Make();
  Shared<Engine::GameEvent>("event_BannerAdsShow")->Raise();
  EXPECT_TRUE(BannerShown());
  EXPECT_FALSE(MrecShown());
  Shared<Engine::GameEvent>("event_MrecAdsShow")->Raise();
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(MrecShown());
  Request(AdFormat::Interstitial, "retry");
  EXPECT_FALSE(BannerShown());
  EXPECT_FALSE(MrecShown());
  service->Of(AdFormat::Interstitial).onHidden("inter-id", Info(AdFormat::Interstitial, "inter-id"));
  // The banner returns, not the medium rectangle that was on screen before the ad.
  EXPECT_TRUE(BannerShown()) << "the close brings the banner back";
  Shared<Engine::GameEvent>("event_MrecAdsShow")->Raise();
  // Falls within the interstitial's block, which rewarded ads ignore, so the medium rectangle is
  // really hidden by a show.
  Request(AdFormat::Rewarded, "revive");
  EXPECT_FALSE(MrecShown());
  service->Of(AdFormat::Rewarded).onDisplayFailed("rewarded-id", Engine::AdError{}, Info(AdFormat::Rewarded, "rewarded-id"));
  EXPECT_TRUE(BannerShown()) << "so does a display failure";
  EXPECT_FALSE(MrecShown());
  for (const char* line : {"ShowBanner", "HideBanner", "ShowMrec", "HideMrec"}) EXPECT_TRUE(log().Contains(line)) << line;
}

TEST_F(AdsManagerTest, ABannerAskedForBeforeTheServiceIsReadyShowsOnceItIsCreated) {
  Make(false);
  // No banner exists yet, so the manager has to remember the wish until the service is ready.
  Shared<Engine::GameEvent>("event_BannerAdsShow")->Raise();
  EXPECT_THAT(service->shownBanners, IsEmpty());
  service->initialized({});
  EXPECT_TRUE(BannerShown());
  EXPECT_FALSE(MrecShown());
}

// Of two early requests the later one wins: asking for the medium rectangle also withdraws the
// remembered wish for the banner.
TEST_F(AdsManagerTest, AMediumRectangleAskedForEarlyShowsOnceCreatedAndABannerHiddenMeanwhileStaysHidden) {
  Make(false);
  Shared<Engine::GameEvent>("event_BannerAdsShow")->Raise();
  Shared<Engine::GameEvent>("event_MrecAdsShow")->Raise();
  service->initialized({});
  EXPECT_FALSE(BannerShown());
  EXPECT_TRUE(MrecShown());
}

TEST_F(AdsManagerTest, ARewardedAdPaysOnlyWhenItsRewardCameBeforeTheClose) {
  Make();
  Request(AdFormat::Rewarded, "revive");
  // The reward has to arrive before the close, because the close decides between success and
  // failure.
  service->Of(AdFormat::Rewarded).onRewardReceived("rewarded-id", Engine::AdReward{"coins", 1},
                                                   Info(AdFormat::Rewarded, "rewarded-id"));
  service->Of(AdFormat::Rewarded).onHidden("rewarded-id", Info(AdFormat::Rewarded, "rewarded-id"));
  // The reward's own event names no placement; the success that follows at the close does.
  EXPECT_THAT(trail.Of("e_RewardedAd_ReceivedReward"), ElementsAre("rewarded/rewarded-id network=Net"));
  EXPECT_THAT(trail.Of("e_RewardedAd_ShowSuccess"), ElementsAre("rewarded/rewarded-id placement=revive network=Net"));

  // A second show on the same manager also proves that the first show's reward is not carried
  // over.
  Request(AdFormat::Rewarded, "earn_coins");
  service->Of(AdFormat::Rewarded).onHidden("rewarded-id", Info(AdFormat::Rewarded, "rewarded-id"));
  EXPECT_EQ(trail.Count("e_RewardedAd_ShowSuccess"), 1) << "closed early: no success, so no reward";
  EXPECT_THAT(trail.Of("e_RewardedAd_ShowFailed"),
              ElementsAre("rewarded/rewarded-id placement=earn_coins error=RewardNotReceived:The rewarded ad closed "
                          "before its reward was received"));
  // One load at start-up and one after each of the two closes, whether or not the reward came.
  EXPECT_EQ(service->CallsStartingWith("LoadAd REWARDED").size(), 3u) << "reloaded after each close";
  // Holds although this test never asked for the banner: closing a full-screen ad shows it.
  EXPECT_TRUE(BannerShown());
}

}  // namespace
