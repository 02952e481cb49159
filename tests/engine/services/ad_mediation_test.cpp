/*
 * Runs the simulated ad service through loading, showing, hiding, rewards, revenue and consent,
 * and compares what it reports with an expected list. Each callback appends one line to a journal,
 * so a single comparison checks which events came, their details and their order. Settings passed
 * in as JSON script the outcomes, and time moves when a test runs the current runtime. Apart from
 * the tests of an uninitialised service, a test initialises first, since loads fail before that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/ad_mediation.h"
#include "engine/services/service_system.h"
#include "engine/services/simulated_ad_mediation.h"
#include "support/engine_fixture.h"

namespace {

using Engine::AdFormat;
using nlohmann::json;

// Writes each callback as "<unit>.<event>[:<detail>]".
class AdMediationTest : public Testing::EngineTest {
 protected:
  // Hands over the settings before it fetches the service, then gives the same recording callbacks
  // to all five formats. The unit id at the start of each line is what tells the formats apart. It
  // works on the current runtime, so a test that creates its own must do so before calling this.
  Engine::AdMediation& Ads(json settings) {
    auto& services = Engine::Runtime::Current().GetSystem<Engine::ServiceSystem>();
    services.SetSettings(json{{"ads", std::move(settings)}});
    Engine::AdMediation& ads = services.ads();
    for (AdFormat format : {AdFormat::AppOpen, AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded})
      ads.SetCallbacks(format, Recording());
    return ads;
  }

  // The lambdas hold a pointer to the fixture, so they may run only while it is alive.
  Engine::AdCallbacks Recording() {
    Engine::AdCallbacks c;
    c.onLoaded = [this](const std::string& id, const Engine::AdInfo& info) { Note(id + ".loaded:" + info.networkName); };
    c.onLoadFailed = [this](const std::string& id, const Engine::AdError& e) {
      Note(id + ".loadFailed:" + std::string(Engine::AdErrorCodeName(e.code)));
    };
    c.onDisplayed = [this](const std::string& id, const Engine::AdInfo&) { Note(id + ".displayed"); };
    c.onHidden = [this](const std::string& id, const Engine::AdInfo&) { Note(id + ".hidden"); };
    c.onDisplayFailed = [this](const std::string& id, const Engine::AdError& e, const Engine::AdInfo&) {
      Note(id + ".displayFailed:" + std::string(Engine::AdErrorCodeName(e.code)));
    };
    c.onRewardReceived = [this](const std::string& id, const Engine::AdReward& r, const Engine::AdInfo&) {
      Note(id + ".reward:" + std::to_string(r.amount) + " " + r.label);
    };
    c.onRevenuePaid = [this](const std::string& id, const Engine::AdInfo& info) {
      // The amount is cut to four characters and not rounded: 0.019 becomes "0.019000" and is
      // noted as 0.01.
      Note(id + ".revenue:" + info.formatName + " " + std::to_string(info.revenue).substr(0, 4));
    };
    return c;
  }

  void Note(std::string line) { journal_.push_back(std::move(line)); }
  // Runs until the service is initialised.
  void Initialise(Engine::AdMediation& ads) {
    ads.SetSdkKey("key");
    ads.Initialize([this](const Engine::SdkConfiguration& config) {
      Note(config.consentGeography == Engine::ConsentGeography::Gdpr ? "init:gdpr" : "init:other");
    });
    // Waits at most five seconds and does not fail by itself; a service that stays uninitialised
    // shows up in the checks that follow.
    Engine::Runtime::Current().RunUntil([&] { return ads.isInitialized(); }, 5.0f);
  }

  std::vector<std::string> journal_;
};

TEST_F(AdMediationTest, FullScreenAdsLoadShowPayAndHide) {
  Engine::AdMediation& ads = Ads(json::object());
  Initialise(ads);
  ads.LoadAd(AdFormat::Rewarded, "rw");
  ads.LoadAd(AdFormat::Interstitial, "in");
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "rw"));
  // Loading takes time, so neither ad is ready straight after the call. Both finish within 1.1 s.
  Engine::Runtime::Current().RunFor(1.1f);
  EXPECT_TRUE(ads.IsAdReady(AdFormat::Rewarded, "rw"));
  ads.ShowAd(AdFormat::Rewarded, "rw");
  // Showing uses the ad up at once, before it has been displayed or hidden.
  EXPECT_FALSE(ads.IsAdReady(AdFormat::Rewarded, "rw"));
  ads.ShowAd(AdFormat::Interstitial, "in");  // another is showing
  // Four seconds cover the whole rewarded ad, from display to hiding. The refusal of the
  // interstitial stands before "rw.displayed" in the journal, because it is reported before the
  // first ad's display is.
  Engine::Runtime::Current().RunFor(4.0f);
  EXPECT_EQ(journal_, (std::vector<std::string>{"init:other", "rw.loaded:Simulated", "in.loaded:Simulated",
                                                "in.displayFailed:FullscreenAdAlreadyShowing", "rw.displayed",
                                                "rw.revenue:REWARDED 0.01", "rw.reward:1 coins", "rw.hidden"}));
}

TEST_F(AdMediationTest, ScriptedFailuresComeInTurn) {
  Engine::AdMediation& ads = Ads({{"formats",
                                   {{"interstitial",
                                     {{"loadDelay", 0.5}, {"loads", {"NoFill", "fill"}}, {"shows", {"AdDisplayFailed"}}}}}}});
  Initialise(ads);
  journal_.clear();
  ads.LoadAd(AdFormat::Interstitial, "in");
  Engine::Runtime::Current().RunFor(0.6f);
  ads.LoadAd(AdFormat::Interstitial, "in");
  Engine::Runtime::Current().RunFor(0.6f);
  ads.ShowAd(AdFormat::Interstitial, "in");
  Engine::Runtime::Current().RunFor(0.3f);
  ads.ShowAd(AdFormat::Interstitial, "in");  // the failed show used the ad up
  Engine::Runtime::Current().RunFor(0.1f);
  // The last two lines differ in cause: the first failure is the scripted one, the second comes
  // from having no loaded ad left.
  EXPECT_EQ(journal_, (std::vector<std::string>{"in.loadFailed:NoFill", "in.loaded:Simulated",
                                                "in.displayFailed:AdDisplayFailed",
                                                "in.displayFailed:FullscreenAdNotReady"}));
}

TEST_F(AdMediationTest, ARewardedAdClosedEarlyHidesWithoutItsReward) {
  Engine::AdMediation& ads = Ads({{"formats", {{"rewarded", {{"shows", {"closedEarly", "complete"}}}}}}});
  Initialise(ads);
  journal_.clear();
  // The first round takes "closedEarly" and the second "complete". Both pay revenue, but only the
  // second has a reward line before it hides.
  for (int show = 0; show < 2; ++show) {
    ads.LoadAd(AdFormat::Rewarded, "rw");
    // An ad serves for one show, so each round has to load again and wait for it.
    Engine::Runtime::Current().RunFor(1.1f);
    ads.ShowAd(AdFormat::Rewarded, "rw");
    Engine::Runtime::Current().RunFor(3.2f);
  }
  EXPECT_EQ(journal_, (std::vector<std::string>{"rw.loaded:Simulated", "rw.displayed", "rw.revenue:REWARDED 0.01",
                                                "rw.hidden", "rw.loaded:Simulated", "rw.displayed",
                                                "rw.revenue:REWARDED 0.01", "rw.reward:1 coins", "rw.hidden"}));
}

TEST_F(AdMediationTest, AServiceThatNeverInitialisesNeverSaysSo) {
  Engine::AdMediation& ads = Ads({{"initializes", false}});
  ads.Initialize([this](const Engine::SdkConfiguration&) { Note("init"); });
  ads.LoadAd(AdFormat::Interstitial, "in");
  // Even after 30 s the journal lacks an "init" line, while the load made in the meantime has been
  // answered with an error.
  Engine::Runtime::Current().RunFor(30.0f);
  EXPECT_FALSE(ads.isInitialized());
  EXPECT_EQ(journal_, (std::vector<std::string>{"in.loadFailed:SdkNotInitialized"}));
}

TEST_F(AdMediationTest, LoadsBeforeInitialisationFail) {
  Engine::AdMediation& ads = Ads(json::object());
  ads.LoadAd(AdFormat::AppOpen, "ao");
  Engine::Runtime::Current().RunFor(1.1f);
  // The failure is reported through the callback, so a caller that loads too early still gets an
  // answer.
  EXPECT_EQ(journal_, (std::vector<std::string>{"ao.loadFailed:SdkNotInitialized"}));
}

TEST_F(AdMediationTest, TheConfigurationIsKnownOnceInitialised) {
  Engine::AdMediation& ads = Ads(json{{"consentGeography", "gdpr"}});
  // Until initialisation ends the geography reads Unknown, even though the settings already name
  // one.
  EXPECT_EQ(ads.sdkConfiguration().consentGeography, Engine::ConsentGeography::Unknown);
  Initialise(ads);
  EXPECT_EQ(ads.sdkConfiguration().consentGeography, Engine::ConsentGeography::Gdpr);
}

TEST_F(AdMediationTest, BannersShowHideAndPayOncePerLoad) {
  Engine::AdMediation& ads = Ads({{"adaptiveBannerHeight", 60}});
  Initialise(ads);
  journal_.clear();
  // Creating a banner also starts its load: both units report loaded below without any call to
  // LoadAd.
  ads.CreateBanner(AdFormat::Banner, "bn");
  ads.SetBannerBackgroundColor("bn", Engine::Color::black());
  ads.StartBannerAutoRefresh("bn");
  ads.CreateBanner(AdFormat::Mrec, "mr");
  // A created banner stays hidden until it is asked to show.
  EXPECT_FALSE(ads.IsBannerShowing("bn"));
  Engine::Runtime::Current().RunFor(1.1f);
  ads.ShowBanner("bn");
  ads.HideBanner("bn");
  // Showing, hiding and showing again happens within one load, so the journal must hold a single
  // revenue line for it.
  ads.ShowBanner("bn");
  Engine::Runtime::Current().RunFor(0.2f);
  EXPECT_TRUE(ads.IsBannerShowing("bn"));
  EXPECT_FALSE(ads.IsBannerShowing("mr"));
  EXPECT_FLOAT_EQ(ads.GetAdaptiveBannerHeight(), 60.0f);
  // The background colour and refresh state are read through the simulated class. The cast is
  // unchecked and holds as long as the service in use is that class.
  auto& simulated = static_cast<Engine::SimulatedAdMediation&>(ads);
  EXPECT_EQ(simulated.bannerBackgroundColor("bn"), Engine::Color::black());
  EXPECT_TRUE(simulated.isBannerAutoRefreshing("bn"));
  // The second unit loaded but was not shown, so it has no revenue line.
  EXPECT_EQ(journal_, (std::vector<std::string>{"bn.loaded:Simulated", "mr.loaded:Simulated", "bn.revenue:BANNER 0.01"}));
}

// One run of the consent form. The expected text is the journal joined with commas, so
// "init:gdpr,ok" means initialisation was reported first and the form then closed without an
// error.
struct ConsentCase {
  const char* name;
  json settings;
  bool initialise;
  std::string expected;
};

TEST_F(AdMediationTest, TheConsentFormCompletesWithOrWithoutAnError) {
  const ConsentCase cases[] = {
      {"shown", {{"consentGeography", "gdpr"}}, true, "init:gdpr,ok"},
      {"form fails", {{"consentForm", {{"result", "FormUnavailable"}}}}, true, "init:other,FormUnavailable"},
      {"not initialised", json::object(), false, "SdkNotInitialized"},
  };
  for (const ConsentCase& c : cases) {
    SCOPED_TRACE(c.name);
    journal_.clear();
    // This runtime becomes the current one, so it must exist before Ads looks up the services. The
    // waits below also go through the current runtime and not through the fixture's.
    const Engine::Runtime run;  // fresh services for each case
    Engine::AdMediation& ads = Ads(c.settings);
    if (c.initialise) Initialise(ads);
    // An empty error means the form completed normally and is noted as "ok". The callback comes in
    // every case, even when the service was not initialised.
    ads.ShowConsentFlow([this](const std::optional<Engine::AdError>& error) {
      Note(error ? std::string(Engine::AdErrorCodeName(error->code)) : "ok");
    });
    Engine::Runtime::Current().RunFor(1.1f);
    std::string joined;
    for (const std::string& line : journal_) joined += (joined.empty() ? "" : ",") + line;
    EXPECT_EQ(joined, c.expected);
  }
}

}  // namespace
