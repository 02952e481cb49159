/*
 * Exercises the local versions of analytics and store review, with outcomes chosen through JSON
 * settings. Analytics needs its dependency check to succeed first; after that, each call adds a
 * line of JSON to a file, which the tests read back and compare. Store review works in two steps,
 * where a request yields the review info that a launch then consumes. Both services answer through
 * request objects that finish as the runtime advances.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "engine/platform/platform_system.h"
#include "engine/platform/temp_folder.h"
#include "engine/services/analytics.h"
#include "engine/services/service_system.h"
#include "engine/services/store_review.h"
#include "support/engine_fixture.h"

namespace {

using nlohmann::json;

class ServiceStandInTest : public Testing::EngineTest {
 protected:
  // The folder is set before any test body runs, so the analytics file lands in this fixture's own
  // temporary folder.
  ServiceStandInTest() { runtime().GetSystem<Engine::PlatformSystem>().SetDataFolder(folder_.path()); }
  Engine::ServiceSystem& Services(json settings) {
    auto& services = runtime().GetSystem<Engine::ServiceSystem>();
    services.SetSettings(std::move(settings));
    return services;
  }
  template <class Request>
  void Await(const std::shared_ptr<Request>& request) {
    // A failed assertion here leaves just this helper, and the calling test carries on with an
    // unfinished request.
    ASSERT_TRUE(runtime().RunUntil([&] { return request->isDone(); }, 10.0f));
  }
  std::vector<json> Lines() const {
    std::vector<json> out;
    const std::string text = Engine::FileIo::Read(folder_.File("analytics.jsonl")).value_or("");
    // A line counts once its newline is written, so "a\nb" would yield one entry. A file that
    // cannot be read is treated as empty and gives none.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      out.push_back(json::parse(text.substr(start, end - start)));
    return out;
  }

  Testing::TempFolder folder_;
};

TEST_F(ServiceStandInTest, AnalyticsWritesOrderedTypedEventsAfterTheCheck) {
  Engine::Analytics& analytics = Services(json::object()).analytics();
  // Events sent before the check are dropped and not queued: the file later holds three lines,
  // none of them this one.
  analytics.LogEvent("too_early");
  EXPECT_TRUE(log().Contains("Analytics event too_early dropped: dependencies are not available"));
  const auto check = analytics.CheckDependencies();
  Await(check);
  EXPECT_TRUE(check->succeeded());
  analytics.SetUserId("device-1");
  // The explicit types decide what is written: a 64-bit integer becomes "int", a double "double"
  // and a string "string". Parameters keep the order given here.
  analytics.LogEvent("level_finish", {{"level", std::int64_t{12}}, {"duration", 3.5}, {"result", std::string("win")}});
  analytics.SetUserProperty("skin", "4");
  const std::vector<json> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["kind"], "user_id");
  EXPECT_EQ(lines[0]["value"], "device-1");
  EXPECT_EQ(lines[1]["name"], "level_finish");
  EXPECT_EQ(lines[1]["parameters"],
            json::parse(R"([{"name":"level","type":"int","value":12},{"name":"duration","type":"double","value":3.5},
                            {"name":"result","type":"string","value":"win"}])"));
  // The time cannot be known in advance, so it is copied from the line itself. Comparing the whole
  // object still proves that there are no other fields.
  EXPECT_EQ(lines[2], (json{{"time", lines[2]["time"]}, {"kind", "user_property"}, {"name", "skin"}, {"value", "4"}}));
}

TEST_F(ServiceStandInTest, AFailedDependencyCheckNamesTheStatusAndKeepsAnalyticsOff) {
  Engine::Analytics& analytics = Services({{"analytics", {{"dependencyStatus", "UnavailableMissing"}}}}).analytics();
  const auto check = analytics.CheckDependencies();
  Await(check);
  EXPECT_TRUE(check->isFaulted());
  EXPECT_EQ(check->error(), "UnavailableMissing");
  analytics.LogEvent("level_start", {{"level", std::int64_t{1}}});
  // A failed check leaves analytics off, so the event leaves nothing in the file.
  EXPECT_TRUE(Lines().empty());
}

TEST_F(ServiceStandInTest, TheReviewFlowCompletesWithOrWithoutAnError) {
  struct Case {
    const char* name;
    json settings;
    std::string requestError;  // empty: succeeds
    std::string launchError;
  };
  const Case cases[] = {
      {"both succeed", json::object(), "", ""},
      {"request fails", {{"requests", "PlayStoreNotFound"}}, "PlayStoreNotFound", ""},
      {"launch fails", {{"launches", {"ErrorLaunchingFlow"}}}, "", "ErrorLaunchingFlow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own runtime, which becomes the current one, so settings and scripted
    // outcomes do not carry over from the case before.
    const Engine::Runtime run;
    auto& services = Engine::Runtime::Current().GetSystem<Engine::ServiceSystem>();
    services.SetSettings({{"storeReview", c.settings}});
    const auto request = services.storeReview().RequestReviewFlow();
    ASSERT_TRUE(Engine::Runtime::Current().RunUntil([&] { return request->isDone(); }, 5.0f));
    EXPECT_EQ(request->error(), c.requestError);
    // A failed request has no review to launch, so the case ends here.
    if (!c.requestError.empty()) continue;
    const auto launch = services.storeReview().LaunchReviewFlow(request->reviewInfo);
    ASSERT_TRUE(Engine::Runtime::Current().RunUntil([&] { return launch->isDone(); }, 5.0f));
    EXPECT_EQ(launch->error(), c.launchError);
    // Review info serves for one launch. A second try with it is refused whether the first
    // succeeded or failed.
    const auto again = services.storeReview().LaunchReviewFlow(request->reviewInfo);
    Engine::Runtime::Current().Step(0.1f);
    EXPECT_EQ(again->error(), "InvalidRequest");
  }
}

}  // namespace
