/*
 * Checks which background is switched on for a given template number. Each case builds a manager
 * with a list of backgrounds and their level ranges, calls SetBackground once and compares every
 * background's active state with the one expected index. Where ranges overlap the earlier entry
 * wins, and where none fits the first entry is shown.
 */
#include "game/managers/bg_manager.h"

#include <vector>

#include "engine/core/game_object.h"
#include "support/engine_fixture.h"

namespace {

using Managers::BgManager;

// Both ends belong to the range: 1 and 70 select the entries that begin and end there.
struct Range {
  int minLevel, maxLevel;
};

struct BackgroundCase {
  const char* name;
  std::vector<Range> ranges;
  int templateNumber;
  int shown;  // index of the entry whose background shows
};

class BgManagerTest : public Testing::EngineTest, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(BgManagerTest, ShowsTheFirstEntryWhoseRangeHoldsTheTemplateAndHidesTheRest) {
  const BackgroundCase& c = GetParam();
  Engine::IntVariable resourceLevelId("var_ResourceLevelId", c.templateNumber);
  auto* manager = Engine::GameObject::Create("BgManager")->AddComponent<BgManager>();
  manager->var_ResourceLevelId = &resourceLevelId;
  std::vector<Engine::GameObject*> backgrounds;
  for (const Range& range : c.ranges) {
    backgrounds.push_back(Engine::GameObject::Create("Bg"));
    manager->bgData.push_back({backgrounds.back(), range.minLevel, range.maxLevel});
  }
  // One background starts hidden, so the cases that expect the last entry show that SetBackground
  // also switches on, not just off. `back()` needs at least one range in every case.
  backgrounds.back()->SetActive(false);
  manager->SetBackground();
  for (std::size_t i = 0; i < backgrounds.size(); ++i)
    EXPECT_EQ(backgrounds[i]->activeSelf(), static_cast<int>(i) == c.shown) << "entry " << i;
}

// Number 20 lies in the gap of one list and in both ranges of another, and gives entry 0 each
// time; 50 fits only the second of the overlapping ranges. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Ranges, BgManagerTest,
                         ::testing::Values(BackgroundCase{"SecondRange", {{1, 10}, {11, 30}, {31, 70}}, 11, 1},
                                           BackgroundCase{"LowEnd", {{1, 10}, {11, 30}, {31, 70}}, 1, 0},
                                           BackgroundCase{"HighEnd", {{1, 10}, {11, 30}, {31, 70}}, 70, 2},
                                           BackgroundCase{"GapFallsBackToTheFirst", {{1, 10}, {31, 70}}, 20, 0},
                                           BackgroundCase{"OverlapPrefersTheEarlier", {{5, 40}, {1, 70}}, 20, 0},
                                           BackgroundCase{"OverlapOutsideTheEarlier", {{5, 40}, {1, 70}}, 50, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

class BgManagerEdgeTest : public Testing::EngineTest {};

TEST_F(BgManagerEdgeTest, AnEmptyListAndMissingObjectsAreSafe) {
  auto* manager = Engine::GameObject::Create("BgManager")->AddComponent<BgManager>();
  manager->SetBackground();
  Engine::GameObject* shown = Engine::GameObject::Create("Bg");
  // The chosen first entry has no object to show, yet the second must still be hidden.
  manager->bgData = {{nullptr, 1, 10}, {shown, 11, 70}};
  manager->SetBackground();
  EXPECT_FALSE(shown->activeSelf()) << "no level number reads as 0, so the first entry is chosen";
  EXPECT_EQ(BgManager::Instance(), manager);
}

}  // namespace
