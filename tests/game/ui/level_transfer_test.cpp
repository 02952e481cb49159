/*
 * Tests the timing of the overlay that covers a level change. The fixture builds the overlay
 * switched off, with its backdrop, mask and logo; Play turns it on, and the tests step game time
 * to catch the action, the start of closing and the switch-off. Times are compared as absolute
 * game time, so Play has to be called before any time has run.
 */
#include "game/ui/level_transfer.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using Ui::LevelTransfer;

// The overlay with its backdrop, its mask and its logo, off as it idles in the scene.
class LevelTransferTest : public Testing::EngineTest {
 protected:
  // The overlay is switched off before LevelTransfer is added, so all references are in place by
  // the time Play activates it.
  LevelTransferTest() {
    overlay = Engine::GameObject::Create("LevelTransfer");
    overlay->SetActive(false);
    transfer = overlay->AddComponent<LevelTransfer>();
    transfer->subBg = Child("SubBg")->AddComponent<Engine::Image>();
    mask = Child("Mask");
    transfer->maskRectTransform = mask->AddComponent<Engine::RectTransform>();
    logo = Child("Logo");
    transfer->logoRectTransform = logo->AddComponent<Engine::RectTransform>();
    logoImage = logo->AddComponent<Engine::Image>();
  }

  Engine::GameObject* Child(const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->transform().SetParent(&overlay->transform());
    return child;
  }
  float Now() const { return Engine::Time::time(); }
  // Steps until the predicate holds and gives the game time it first held at.
  float TimeWhen(const std::function<bool()>& predicate) {
    // The limit of 5 seconds ends the wait if the predicate never holds. The time returned then
    // lies far from the expected one, and the caller's check fails.
    runtime().RunUntil(predicate, 5.0f);
    return Now();
  }

  Engine::GameObject* overlay = nullptr;
  Engine::GameObject* mask = nullptr;
  Engine::GameObject* logo = nullptr;
  Engine::Image* logoImage = nullptr;
  LevelTransfer* transfer = nullptr;
};

// One frame at 60 frames per second, the unit of the tolerances below.
constexpr float kFrame = 1.0f / 60.0f;

// With a wait of 0.6 the cover takes 0.3 seconds, the action runs at 0.3 + 0.6 = 0.9, closing
// starts at 1.1 and the overlay goes off at 1.3. The tolerance grows by one frame with each of
// these steps.
TEST_F(LevelTransferTest, TheTimelineCoversHoldsSwapsAndOpens) {
  // Stays negative if the action never runs, which fails the time check.
  float actionAt = -1.0f;
  transfer->Play(0.6f, [&] { actionAt = Now(); });
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_TRUE(transfer->isShowing);
  EXPECT_FLOAT_EQ(logo->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(transfer->subBg->color.a, 0.0f);

  runtime().RunFor(0.3f + 2 * kFrame);
  EXPECT_NEAR(logo->transform().localScale().x, LevelTransfer::LogoShownScale, 1e-4f);
  EXPECT_FLOAT_EQ(logoImage->color.a, 1.0f);
  EXPECT_FLOAT_EQ(transfer->subBg->color.a, 1.0f);
  EXPECT_EQ(mask->transform().localScale(), logo->transform().localScale()) << "the mask follows the logo";

  const float closeAt = TimeWhen([&] { return !transfer->isShowing; });
  EXPECT_NEAR(actionAt, 0.9f, 1.5f * kFrame);
  EXPECT_NEAR(closeAt, 1.1f, 2.5f * kFrame);
  // The backdrop is already clear when closing starts, while the overlay stays active for about
  // another 0.2 seconds.
  EXPECT_FLOAT_EQ(transfer->subBg->color.a, 0.0f);
  const float offAt = TimeWhen([&] { return !overlay->activeSelf(); });
  EXPECT_NEAR(offAt, 1.3f, 3.5f * kFrame);
  EXPECT_FLOAT_EQ(mask->transform().localScale().x, LevelTransfer::MaskClosedScale);
  EXPECT_FLOAT_EQ(logo->transform().localScale().x, LevelTransfer::LogoClosedScale);
  EXPECT_FLOAT_EQ(logoImage->color.a, 0.0f);
}

// Even with no wait and no action, the 0.3 seconds of covering and the 0.2 seconds before closing
// remain, which gives 0.5.
TEST_F(LevelTransferTest, WithoutAnActionItClosesHalfASecondAfterTheCall) {
  transfer->Play(0.0f, nullptr);
  const float closeAt = TimeWhen([&] { return !transfer->isShowing; });
  EXPECT_NEAR(closeAt, 0.5f, 2.5f * kFrame);
  EXPECT_NEAR(TimeWhen([&] { return !overlay->activeSelf(); }), 0.7f, 3.5f * kFrame);
}

TEST_F(LevelTransferTest, TheDurationsAreReadWhenTheWaitStarts) {
  transfer->showDuration = 0.5f;
  float actionAt = -1.0f;
  transfer->Play(0.1f, [&] { actionAt = Now(); });
  // Must have no effect on the running transfer: the action still comes at 0.5 + 0.1 = 0.6. With
  // the new value it would come at 2.1, after the run below has ended.
  transfer->showDuration = 2.0f;
  runtime().RunFor(1.0f);
  EXPECT_NEAR(actionAt, 0.6f, 1.5f * kFrame);
}

}  // namespace
