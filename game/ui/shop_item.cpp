/*
 * Wires a cell's button to OnClick, which passes the cell's index on to the shop panel and to the
 * strip. The picture and the highlight are set from outside, and the strip's Update is one caller
 * that switches the highlight.
 */
#include "game/ui/shop_item.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "game/managers/sound_manager.h"
#include "game/panels/shop_panel.h"
#include "game/ui/swipe_menu.h"

namespace Ui {
namespace {

const Engine::Declaration<ShopItem> shopItemDeclaration = Engine::Declaration<ShopItem>("ShopItem")
                                                              .Field("skinId", &ShopItem::skinId)
                                                              .Field("index", &ShopItem::index)
                                                              .Field("activeImage", &ShopItem::activeImage)
                                                              .Method("OnClick", &ShopItem::OnClick);

}  // namespace

void ShopItem::Awake() {
  _button = GetComponent<Engine::Button>();
  _image = GetComponent<Engine::Image>();
  if (_button)
    _button->onClick().AddListener([self = Engine::Ref<ShopItem>(this)] {
      if (self) self->OnClick();
    });
}

void ShopItem::OnClick() {
  if (shopPanel) shopPanel->SetActiveItemByIndex(index);
  // The strip fills in this reference in its own Start. SetActiveItem moves its snap position to
  // the cell, and its Update then eases the bar there over the following frames.
  if (swipeMenu) swipeMenu->SetActiveItem(index);
  if (Managers::SoundManager* sound = Managers::SoundManager::Instance()) sound->PlayClickSound();
}

void ShopItem::SetImage(const std::string& sprite) {
  // Looked up again here because a picture may be set before Awake has run.
  if (!_image) _image = GetComponent<Engine::Image>();
  if (_image) _image->sprite = sprite;
}

void ShopItem::SetActive(bool value) {
  if (activeImage) activeImage->SetActive(value);
}

}  // namespace Ui
