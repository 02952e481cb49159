/*
 * Plays the rate-us prompt through star taps, closing and sending, with a simulated store review
 * that can be told to fail. The fixture uses up the flow's own opening of the prompt, and Open
 * then brings it back through the show event with a chosen review outcome. Results are read from
 * three places: the trail of raised events, the log and the shared rated variable. However the
 * prompt ends, the flow must go on exactly once, seen as one interstitial request.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/events/variable.h"
#include "engine/services/service_system.h"
#include "engine/services/simulated_store_review.h"
#include "engine/ui/button.h"
#include "game/managers/game_flow_scene.h"
#include "game/panels/rate_us_panel.h"

namespace {

// The rate-us prompt of Main's canvas, opened by the flow after a win at a rate level, with
// the stand-in store review.
class RateUsPanelTest : public Testing::GameFlowTest {
 protected:
  RateUsPanelTest() {
    canvas = Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Prefabs/Main/Canvas"));
    prompt = canvas->transform().Find("RateUsPanel")->gameObject().GetComponent<Panels::RateUsPanel>();
    rated = Shared<Engine::BoolVariable>("game_Rated");
    trail.Watch(Shared<Engine::IntGameEvent>("event_AppOpenAdsBlock"), "AppOpenAdsBlock");
    // The flow's next step after the win of level 4 opens the prompt, once a run: later
    // openings come from the show event, and the flow then goes on to the interstitial.
    currentLevelId->SetValue(5);
    game->NextLevelOrShowPopUp();
    EXPECT_TRUE(prompt->gameObject().activeSelf());
    prompt->Hide();
  }
  // Installs a review service with the given settings before the prompt opens; an empty object
  // means the review succeeds. The assertion leaves only this helper when it fails, so the calling
  // test would still run on.
  void Open(const nlohmann::json& review) {
    runtime().GetSystem<Engine::ServiceSystem>().SetStoreReview(
        std::make_unique<Engine::SimulatedStoreReview>(Engine::ServiceSettings(review, "storeReview")));
    Shared<Engine::StringGameEvent>("event_PanelShow")->Raise("RateUs");
    ASSERT_TRUE(prompt->gameObject().activeSelf());
  }
  Engine::Button& ButtonAt(const std::string& path) const {
    return *canvas->transform().Find("RateUsPanel/" + path)->gameObject().GetComponent<Engine::Button>();
  }
  bool Shown(const std::string& path) const { return canvas->transform().Find("RateUsPanel/" + path)->gameObject().activeSelf(); }
  // The flow going on past the prompt: level 5 is past the first level with ads.
  int Continued() const { return trail.Count("InterstitialAdsShow next_level"); }

  Engine::GameObject* canvas = nullptr;
  Panels::RateUsPanel* prompt = nullptr;
  Engine::BoolVariable* rated = nullptr;
};

TEST_F(RateUsPanelTest, AStarLightsTheStarsUpToItAndSwapsCloseForRate) {
  Open({});
  EXPECT_TRUE(Shown("CloseButton"));
  EXPECT_FALSE(Shown("RateButton"));
  ButtonAt("Star3").Click();
  // With three stars tapped, 1 to 3 are lit while 4 and 5 stay dark.
  for (int star = 1; star <= 5; ++star) EXPECT_EQ(Shown("Star" + std::to_string(star) + "/On"), star <= 3) << star;
  EXPECT_FALSE(Shown("CloseButton"));
  EXPECT_TRUE(Shown("RateButton"));
  // A lower star replaces the earlier choice, so the stars above it go out again.
  ButtonAt("Star1").Click();
  EXPECT_EQ(prompt->stars(), 1);
  EXPECT_FALSE(Shown("Star2/On"));
}

TEST_F(RateUsPanelTest, ClosingWithoutARatingGoesOnOnceAndRecordsNothing) {
  Open({});
  // The set-up may have saved already, so the count is compared with this starting value and not
  // with zero.
  const int saves = trail.Count("SaveData");
  ButtonAt("CloseButton").Click();
  EXPECT_FALSE(prompt->gameObject().activeSelf());
  EXPECT_EQ(Continued(), 1);
  EXPECT_FALSE(rated->value());
  EXPECT_EQ(trail.Count("SaveData"), saves);
}

// Runs 3 outcomes with 5 ratings each, 15 rounds in one fixture. Log, trail and rated flag are
// therefore reset at the start of each round, or an earlier round's traces would spoil the counts.
TEST_F(RateUsPanelTest, EachRatingUnderEachReviewOutcomeGoesOnOnce) {
  struct Outcome {
    const char* name;
    nlohmann::json review;
    const char* error;  // the line logged as an error, or none
  };
  const Outcome outcomes[] = {
      {"review shown", nlohmann::json::object(), nullptr},
      {"request fails", {{"requests", "PlayStoreNotFound"}}, "PlayStoreNotFound"},
      {"launch fails", {{"launches", "ErrorLaunchingFlow"}}, "ErrorLaunchingFlow"},
  };
  for (const Outcome& outcome : outcomes)
    for (int stars = 1; stars <= 5; ++stars) {
      SCOPED_TRACE(std::string(outcome.name) + ", " + std::to_string(stars) + " stars");
      log().Clear();
      trail.lines.clear();
      rated->SetValue(false);
      Open(outcome.review);
      ButtonAt("Star" + std::to_string(stars)).Click();
      ButtonAt("RateButton").Click();
      // Gives the simulated request and launch time to finish.
      runtime().RunFor(3.0f);
      // Four and five stars go on to the store review; one to three are recorded without it. So 3
      // stars under "request fails" still sets the rated flag and logs no error, while 4 stars
      // leaves the flag off and logs PlayStoreNotFound.
      const bool review = stars >= 4;
      EXPECT_TRUE(log().Contains("Send " + std::to_string(stars) + " stars"));
      EXPECT_FALSE(prompt->gameObject().activeSelf());
      EXPECT_EQ(Continued(), 1);
      EXPECT_EQ(trail.Has("AppOpenAdsBlock 5"), review);
      const bool failed = review && outcome.error;
      EXPECT_EQ(rated->value(), !failed);
      EXPECT_EQ(log().Contains("Rated"), review && !outcome.error);
      EXPECT_EQ(log().Messages(Engine::LogType::Error), failed ? std::vector<std::string>{outcome.error} : std::vector<std::string>{});
    }
}

TEST_F(RateUsPanelTest, ADoubleTapOnRateGivesOneReviewAndGoesOnOnce) {
  Open({});
  ButtonAt("Star5").Click();
  ButtonAt("RateButton").Click();
  ButtonAt("RateButton").Click();
  // Called directly as well, so the guard is shown to sit in the sending itself and not just in
  // the button.
  prompt->SendRating();
  // The review is still running at this point, which is what makes the second tap and the direct
  // call count for nothing.
  EXPECT_TRUE(prompt->reviewing());
  runtime().RunFor(3.0f);
  EXPECT_EQ(log().Count("Rated"), 1);
  EXPECT_EQ(log().Count("Send 5 stars"), 1);
  EXPECT_EQ(trail.Count("AppOpenAdsBlock 5"), 1);
  EXPECT_EQ(Continued(), 1);
  EXPECT_FALSE(prompt->reviewing());
}

}  // namespace
