#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace Panels {
class ShopPanel;
}

namespace Ui {

class SwipeMenu;

// One cell of the skin shop's strip: the skin it shows, its picture and its highlight. A tap
// selects it and eases the strip to it.
class ShopItem : public Engine::Behaviour {
 public:
  void SetImage(const std::string& sprite);
  // The highlight on or off.
  void SetActive(bool value);
  void OnClick();

  int skinId = 0;
  int index = 0;
  Engine::Ref<SwipeMenu> swipeMenu;
  Engine::Ref<Panels::ShopPanel> shopPanel;
  Engine::Ref<Engine::GameObject> activeImage;

 protected:
  void Awake() override;

 private:
  Engine::Ref<Engine::Button> _button;
  Engine::Ref<Engine::Image> _image;
};

}  // namespace Ui
