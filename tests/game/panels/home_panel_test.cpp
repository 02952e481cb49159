/*
 * Checks how the home screen gathers and fades its images, and how a show and an earlier hide
 * overlap. The fixture builds a small widget tree by hand under an inactive object, so the first
 * Show meets a screen that has never been active. Fades depend on game time, which the tests move
 * forward with RunFor.
 */
#include "game/panels/home_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "support/engine_fixture.h"

namespace {

// A home screen that was never active: its buttons and hint carry images, and the editor
// listed one image of its own.
class HomePanelTest : public Testing::EngineTest {
 protected:
  HomePanelTest() {
    object = Engine::GameObject::Create("HomePanel");
    object->SetActive(false);
    home = object->AddComponent<Panels::HomePanel>();
    // Title is the one image listed by hand. The shop, tap-to-start and setting images are left
    // out of the list, so Show has to add three, giving 1 + 3 = 4.
    home->uiImages.emplace_back(Child("Title")->AddComponent<Engine::Image>());
    Engine::GameObject* shop = Child("ShopButton");
    shop->AddComponent<Engine::Image>();
    home->shopButton = shop->AddComponent<Engine::Button>();
    home->tapToStartObject = Child("TapToStart");
    home->tapToStartObject->AddComponent<Engine::Image>();
    Engine::GameObject* setting = Child("SettingButton");
    setting->AddComponent<Engine::Image>();
    home->settingButton = setting->AddComponent<Engine::Button>();
    home->game_CurrentLevelId = Engine::IntReference(1);
    home->remoteConfig_MinLevelShowCrossPromotionVideo = Engine::IntReference(5);
  }

  Engine::GameObject* Child(const char* name) {
    Engine::GameObject* child = Engine::GameObject::Create(name);
    child->transform().SetParent(&object->transform());
    return child;
  }

  Engine::GameObject* object = nullptr;
  Panels::HomePanel* home = nullptr;
};

TEST_F(HomePanelTest, AShowBeforeItWasEverActiveFadesInEveryImageOnce) {
  // Zeroing these three proves that Show reached the images it gathered itself.
  for (const auto& image : {home->shopButton->GetComponent<Engine::Image>(),
                            home->tapToStartObject->GetComponent<Engine::Image>(),
                            home->settingButton->GetComponent<Engine::Image>()})
    image->color.a = 0.0f;
  home->Show();
  ASSERT_EQ(home->uiImages.size(), 4u);
  for (const auto& image : home->uiImages) EXPECT_FLOAT_EQ(image->color.a, 1.0f) << image->gameObject().name();
  home->Hide();
  runtime().RunFor(0.3f);
  EXPECT_FALSE(object->activeSelf());
  home->Show();
  // Still four: a second Show must not list the gathered images again.
  EXPECT_EQ(home->uiImages.size(), 4u);
  EXPECT_TRUE(home->shopButton->interactable);
  EXPECT_FLOAT_EQ(home->shopButton->transform().localScale().x, 1.0f);
}

TEST_F(HomePanelTest, AShowWithinTheFadeIsFollowedByTheEarlierHidesSwitchOff) {
  object->SetActive(true);
  home->Hide();
  runtime().RunFor(0.1f);
  home->Show();
  // 0.1 s + 0.2 s is 0.3 s after Hide; its switch-off stays due despite the Show between them.
  runtime().RunFor(0.2f);
  EXPECT_FALSE(object->activeSelf());
}

}  // namespace
