#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/events/game_event.h"
#include "engine/events/reference.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/panels/panel.h"

namespace Panels {

// The tutorial, shown instead of the level start until the player has closed it once: its
// pictures pop in after 0.2 s, the close button after 1.5 s; closing it saves that it was
// seen and starts the level.
class TutorialPanel : public Panel {
 public:
  static constexpr float ImagesDelay = 0.2f;
  static constexpr float ImagesTime = 0.2f;
  static constexpr float CloseButtonDelay = 1.5f;
  static constexpr float CloseButtonTime = 0.3f;

  void Show() override;
  void Hide() override;
  // The close button's click.
  void Close();

  std::vector<Engine::Ref<Engine::Image>> uiImages;
  Engine::Ref<Engine::Button> closeButton;
  Engine::BoolReference game_CloseTutorial;
  Engine::GameEvent* event_SaveData = nullptr;

 protected:
  void Awake() override;

 private:
  Engine::Task<> RevealImages();
  Engine::Task<> RevealCloseButton();
};

}  // namespace Panels
