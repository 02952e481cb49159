/*
 * Checks the service system's timed callbacks and the reading of its settings. The callback test
 * queues work with Schedule and steps frames by hand to see what ran in which one. The settings
 * tests feed broken files to LoadSettings or wrong values to ServiceSettings, then look at both
 * the result and the error log, because a default alone does not show that a bad entry was
 * noticed.
 */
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
  // A zero delay queued from inside a callback waits for the frame after, so a callback that
  // reschedules itself cannot hold up the frame.
  services.Schedule(0.0, [&] {
    calls.push_back("now");
    services.Schedule(0.0, [&] { calls.push_back("next frame"); });
  });
  services.Schedule(0.1, [&] { throw std::runtime_error("broken"); });
  // Due at the same time as b and queued after it; equal times keep the order of the calls. The
  // steps reach 0.1, 0.2 and 0.3, so both run in the third.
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
  // The default is true as well, so the value cannot tell that 1 was rejected; the log line below
  // does.
  EXPECT_TRUE(settings.Bool("on", true));
  EXPECT_FALSE(settings.Bool("off", true));
  EXPECT_TRUE(log().ContainsSubstring("ads.on should be true or false", Engine::LogType::Error));
  EXPECT_EQ(settings.StringList("list", {"fill"}), (std::vector<std::string>{"fill"}));
  EXPECT_EQ(settings.StringList("one", {"fill"}), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(log().ContainsSubstring("ads.delay should be a number", Engine::LogType::Error));
  EXPECT_TRUE(log().ContainsSubstring("ads.list should be a non-empty list of strings", Engine::LogType::Error));
}

// Numbers out of their range or of the wrong kind give the default and say so, never a wrapped
// or undefined value.
TEST_F(ServiceSystemTest, NumbersOutOfRangeAreLoggedAndGiveTheDefault) {
  struct Case {
    const char* name;
    nlohmann::json value;
    double number;  // what Number("key", 2.0) gives
    int whole;      // what Whole("key", 7) gives
  };
  // 4294967303 is 2^32 + 7, so a wrap to 32 bits would give 7, the same as the default passed to
  // Whole; for that row the log line makes the difference.
  const Case cases[] = {
      {"a delay", 1.5, 1.5, 7},
      {"a count", 3, 3.0, 3},
      {"negative", -1, 2.0, 7},
      {"huge", 1e12, 2.0, 7},
      {"past int", 4294967303u, 2.0, 7},
      {"a boolean", true, 2.0, 7},
      {"a fraction for a count", 2.5, 2.5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an error from an earlier row would satisfy the checks of a later one.
    log().Clear();
    const Engine::ServiceSettings settings(nlohmann::json{{"key", c.value}}, "ads.formats.rewarded");
    EXPECT_DOUBLE_EQ(settings.Number("key", 2.0), c.number);
    EXPECT_EQ(settings.Whole("key", 7), c.whole);
    // A result equal to the default marks the row as bad, so no valid row may use 2.0 or 7 as its
    // value. The comparison with the log works both ways: 3 must log neither error, and 1.5 just
    // the whole-number one.
    const bool numberBad = c.number == 2.0, wholeBad = c.whole == 7;
    EXPECT_EQ(log().ContainsSubstring("ads.formats.rewarded.key should be a number from 0 to 1e+09; default used",
                                      Engine::LogType::Error),
              numberBad);
    EXPECT_EQ(log().ContainsSubstring("ads.formats.rewarded.key should be a whole number from 0 to 1000000000",
                                      Engine::LogType::Error),
              wholeBad);
  }
}

TEST_F(ServiceSystemTest, ASettingsFileNestedTooDeepIsRefused) {
  const Testing::TempFolder folder;
  // The brackets are balanced, so the text is well-formed JSON and its depth is the one reason to
  // refuse it.
  std::ofstream(folder.File("deep.json")) << "{\"ads\": " << std::string(5000, '[') << std::string(5000, ']') << "}";
  ServiceSystem& services = runtime().GetSystem<ServiceSystem>();
  services.LoadSettings(folder.File("deep.json"));
  EXPECT_TRUE(services.settings().empty());
  EXPECT_TRUE(log().ContainsSubstring("(nested deeper than 256 levels); every service succeeds", Engine::LogType::Error));
}

}  // namespace
