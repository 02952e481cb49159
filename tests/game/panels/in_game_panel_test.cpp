/*
 * Drives the in-game screen through shows, level starts and kills, and checks the enemy icons, the
 * kill streak, its banner and the sounds. Each kill enters through the panel's UpdateEnemyStatus,
 * which turns one icon dead and also advances the combo. Streaks and banner fades run on game
 * time, so the tests place their kills by moving the clock. Show begins a fresh round: it empties
 * the icon row and restarts the streak.
 */
#include "game/panels/in_game_panel.h"

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/ui/combo.h"
#include "game/ui/enemy_count.h"
#include "game/ui/enemy_status.h"
#include "support/engine_fixture.h"
#include "game/ui/sfx_recorder.h"

namespace {

using Korvo::Sfx;
using Ui::Combo;

// The in-game screen as the scene holds it: the icon row (its template an inactive icon
// outside the screen, a living image with a dead overlay that starts off) and the banner.
class InGamePanelTest : public Testing::EngineTest {
 protected:
  InGamePanelTest() {
    Engine::GameObject* iconObject = Engine::GameObject::Create("EnemyCount");
    // The icon is off while its image fields are filled, then goes on and off once, so the
    // template ends inactive but has already been active with both images set.
    iconObject->SetActive(false);
    auto* icon = iconObject->AddComponent<Ui::EnemyCount>();
    icon->countImage = MakeImage("Count", iconObject, true);
    icon->deadImage = MakeImage("Dead", iconObject, false);
    iconObject->SetActive(true);
    iconObject->SetActive(false);

    panelObject = Engine::GameObject::Create("InGame");
    // The panel stays off while its children are attached, so its first activation comes from a
    // test's Show, when the whole tree is in place.
    panelObject->SetActive(false);
    panel = panelObject->AddComponent<Panels::InGamePanel>();
    Engine::GameObject* row = Engine::GameObject::Create("EnemyStatus");
    row->transform().SetParent(&panelObject->transform());
    status = row->AddComponent<Ui::EnemyStatus>();
    status->enemyCountTemplate = icon;
    Engine::GameObject* bannerObject = Engine::GameObject::Create("Combo");
    bannerObject->transform().SetParent(&panelObject->transform());
    banner = bannerObject->AddComponent<Engine::Image>();
    combo = bannerObject->AddComponent<Combo>();
    combo->comboSprites = {"Double", "Triple", "Quadra", "Penta"};
    combo->legendarySprite = "Legendary";
  }

  static Engine::Image* MakeImage(const char* name, Engine::GameObject* parent, bool on) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->transform().SetParent(&parent->transform());
    object->SetActive(on);
    return object->AddComponent<Engine::Image>();
  }

  // An icon counts as dead only when its flag is set and its overlay is switched on, so a flag
  // without the picture fails the test.
  std::vector<bool> DeadIcons() const {
    std::vector<bool> dead;
    for (const auto& icon : status->enemyCounts()) dead.push_back(icon->isDead && icon->deadImage->gameObject().activeSelf());
    return dead;
  }
  // Takes a point on the game clock, not a duration. The small tolerance absorbs rounding in the
  // summed frame times, which could otherwise cost an extra frame.
  void RunTo(float seconds) {
    runtime().RunUntil([&] { return Engine::Time::time() >= seconds - 1e-4f; }, 60.0f);
  }

  Testing::SfxRecorder sounds;
  Engine::GameObject* panelObject = nullptr;
  Panels::InGamePanel* panel = nullptr;
  Ui::EnemyStatus* status = nullptr;
  Engine::Image* banner = nullptr;
  Combo* combo = nullptr;
};

TEST_F(InGamePanelTest, ALevelStartBuildsOneLivingIconPerEnemyAndKillsTurnThemDeadInOrder) {
  panel->Show();
  panel->OnStartLevel({1, 3});
  ASSERT_EQ(status->enemyCounts().size(), 3u);
  for (const auto& icon : status->enemyCounts()) EXPECT_EQ(&icon->transform().parent()->gameObject(), &status->gameObject());
  // The fourth kill exceeds the three enemies and must leave the row as it was.
  const std::vector<std::vector<bool>> afterKills = {
      {true, false, false}, {true, true, false}, {true, true, true}, {true, true, true}};
  for (const auto& expected : afterKills) {
    panel->UpdateEnemyStatus();
    EXPECT_EQ(DeadIcons(), expected);
  }
}

TEST_F(InGamePanelTest, ANewLevelOrAShowEmptiesTheRow) {
  panel->Show();
  panel->OnStartLevel({1, 2});
  panel->UpdateEnemyStatus();
  panel->OnStartLevel({2, 4});
  EXPECT_EQ(DeadIcons(), std::vector<bool>(4, false));
  // The second number is the enemy count; zero clears the icons of the level before.
  panel->OnStartLevel({3, 0});
  EXPECT_TRUE(status->enemyCounts().empty());
  panel->OnStartLevel({3, 2});
  panel->Show();
  Step();
  EXPECT_TRUE(status->enemyCounts().empty());
  EXPECT_EQ(status->transform().childCount(), 0u);
}

TEST_F(InGamePanelTest, AScreenShownBeforeItWasEverActiveFindsItsWidgets) {
  panel->Show();
  panel->OnStartLevel({1, 2});
  panel->UpdateEnemyStatus();
  EXPECT_EQ(DeadIcons(), (std::vector<bool>{true, false}));
  EXPECT_EQ(combo->comboCount(), 1);
}

// The three lists run in parallel, one entry per kill, with the kill times in ascending order.
struct StreakCase {
  const char* name;
  std::vector<float> kills;  // seconds of game time
  std::vector<int> counts;   // the streak after each kill
  std::vector<std::string> banners;  // the banner shown by each kill, "" for none
};

class ComboStreakTest : public InGamePanelTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(ComboStreakTest, KillTimingsMakeTheStreaksAndBanners) {
  const StreakCase& c = GetParam();
  panel->Show();
  Step();
  std::vector<Sfx> expectedSounds = {Sfx::FirstBlood};
  for (std::size_t i = 0; i < c.kills.size(); ++i) {
    RunTo(c.kills[i]);
    // Cleared before each kill, so a kill that shows no banner reads as "" and not as the previous
    // banner's sprite.
    banner->sprite.clear();
    panel->UpdateEnemyStatus();
    EXPECT_EQ(combo->comboCount(), c.counts[i]) << "kill " << i;
    EXPECT_EQ(banner->sprite, c.banners[i]) << "kill " << i;
    // The call-out depends on the current streak, so it is read before the next kill changes it.
    // FirstBlood is expected once, even when the streak restarts.
    if (!c.banners[i].empty()) expectedSounds.push_back(combo->GetSfx());
  }
  Step();
  EXPECT_EQ(sounds.Played(), expectedSounds);
}

// A kill at 2.0 s continues the streak, while a gap of 2.5 s breaks it. The breaking kill sets the
// count to 0, not 1, so in AGapResetsToZero the kills at 3.0 and 3.5 s give 1 and 2, and only the
// last shows a banner. From the sixth kill on the banner stays Legendary.
INSTANTIATE_TEST_SUITE_P(
    Timings, ComboStreakTest,
    ::testing::Values(
        StreakCase{"DoubleThenTriple", {0.0f, 1.5f, 3.0f}, {1, 2, 3}, {"", "Double", "Triple"}},
        StreakCase{"AGapResetsToZero", {0.0f, 2.5f, 3.0f, 3.5f}, {1, 0, 1, 2}, {"", "", "", "Double"}},
        StreakCase{"ExactlyTwoSecondsContinues", {0.0f, 2.0f}, {1, 2}, {"", "Double"}},
        StreakCase{"SevenQuickKills",
                   {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f},
                   {1, 2, 3, 4, 5, 6, 7},
                   {"", "Double", "Triple", "Quadra", "Penta", "Legendary", "Legendary"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InGamePanelTest, EachStreakHasItsCallOut) {
  // Streaks of 2 to 5 have their own sound; the other counts tried, 0 and 1 included, give
  // LegendaryKill.
  const struct {
    int count;
    Sfx sfx;
  } cases[] = {{2, Sfx::DoubleKill}, {3, Sfx::TripleKill}, {4, Sfx::QuadraKill}, {5, Sfx::PentaKill},
               {6, Sfx::LegendaryKill}, {9, Sfx::LegendaryKill}, {0, Sfx::LegendaryKill}, {1, Sfx::LegendaryKill}};
  for (const auto& c : cases) {
    // Restarts the streak; without it the second case would end at 2 + 3 = 5 instead of 3.
    panel->Show();
    for (int i = 0; i < c.count; ++i) panel->UpdateEnemyStatus();
    EXPECT_EQ(combo->GetSfx(), c.sfx) << c.count;
  }
}

TEST_F(InGamePanelTest, FirstBloodPlaysOncePerShowAndARevivedScreenKeepsItsStreak) {
  panel->Show();
  Step();
  panel->UpdateEnemyStatus();
  // Switching the object off and on without Show keeps the streak, so the next kill makes it 2 and
  // plays DoubleKill. The Show after that resets it, and the following kill adds no second
  // DoubleKill.
  panelObject->SetActive(false);
  panelObject->SetActive(true);
  panel->UpdateEnemyStatus();
  EXPECT_EQ(combo->comboCount(), 2);
  panel->Show();
  panel->UpdateEnemyStatus();
  Step();
  EXPECT_EQ(sounds.Played(), (std::vector<Sfx>{Sfx::FirstBlood, Sfx::DoubleKill, Sfx::FirstBlood}));
}

TEST_F(InGamePanelTest, TheBannerGrowsInAndHidesOneSecondAfterTheLastOne) {
  panel->Show();
  Step();
  panel->UpdateEnemyStatus();
  panel->UpdateEnemyStatus();
  EXPECT_FLOAT_EQ(banner->color.a, 0.0f);
  runtime().RunFor(0.15f);
  EXPECT_FLOAT_EQ(banner->color.a, 1.0f);
  EXPECT_FLOAT_EQ(combo->transform().localScale().x, 1.0f);
  runtime().RunFor(0.8f);
  // This kill comes 0.95 s after the first banner. One second later the first banner's wait is
  // long over, yet the image is still opaque; 0.3 s more takes it past the new wait and the fade.
  panel->UpdateEnemyStatus();
  runtime().RunFor(1.0f);
  EXPECT_FLOAT_EQ(banner->color.a, 1.0f) << "the new banner restarted the wait";
  runtime().RunFor(0.3f);
  EXPECT_FLOAT_EQ(banner->color.a, 0.0f);
  EXPECT_FLOAT_EQ(combo->transform().localScale().x, 0.0f);
}

TEST_F(InGamePanelTest, ABannerShownDuringTheOldOnesHideFadeStaysShown) {
  panel->Show();
  Step();
  panel->UpdateEnemyStatus();
  panel->UpdateEnemyStatus();
  runtime().RunFor(1.0f + 1.0f / 60.0f);
  runtime().RunFor(0.05f);  // the hide fade is half way
  // These two checks guard the setup: the next kill has to land inside the fade, or the test would
  // prove nothing.
  ASSERT_GT(banner->color.a, 0.0f);
  ASSERT_LT(banner->color.a, 1.0f);
  panel->UpdateEnemyStatus();
  // Long enough for the old fade to have ended, so a hide still running would have left the banner
  // transparent.
  runtime().RunFor(0.3f);
  EXPECT_FLOAT_EQ(banner->color.a, 1.0f);
  EXPECT_FLOAT_EQ(combo->transform().localScale().x, 1.0f);
}

}  // namespace
