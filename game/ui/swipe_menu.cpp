/*
 * Start spreads the cells evenly over the scroll bar's range and gives each ShopItem a reference
 * to the strip. From then on Update works with a snap position: it copies the bar while the touch
 * is down, stays put after release, and is overwritten by SetActiveItem. The page whose window
 * holds it is the one the bar eases to and the one that grows. The shop hears of a page once the
 * bar itself is close to it.
 */
#include "game/ui/swipe_menu.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "engine/input/input.h"
#include "game/panels/shop_panel.h"
#include "game/ui/shop_item.h"

namespace Ui {
namespace {

const Engine::Declaration<SwipeMenu> swipeMenuDeclaration = Engine::Declaration<SwipeMenu>("SwipeMenu")
                                                                .Field("scrollBar", &SwipeMenu::scrollBar)
                                                                .Field("currentIndex", &SwipeMenu::currentIndex);

// Covers a tenth of the remaining way per call: from 0 toward 1 it gives 0.1, then 0.19.
float Toward(float from, float to) { return from + (to - from) * SwipeMenu::Easing; }

}  // namespace

void SwipeMenu::Start() {
  const std::size_t count = static_cast<std::size_t>(transform().childCount());
  if (count < 2) {
    Engine::Debug::LogWarning("SwipeMenu: a strip needs at least two cells");
    return;
  }
  // Five cells lie 0.25 apart, at 0, 0.25, 0.5, 0.75 and 1. A single cell would divide by zero,
  // hence the check above.
  _distance = 1.0f / static_cast<float>(count - 1);
  _positions.resize(count);
  for (std::size_t i = 0; i < count; ++i) _positions[i] = _distance * static_cast<float>(i);
  for (ShopItem* item : gameObject().GetComponentsInChildren<ShopItem>(true)) item->swipeMenu = this;
  // Carries out a jump asked for before the positions existed.
  if (_pendingJump >= 0) JumpTo(_pendingJump);
}

void SwipeMenu::JumpTo(int index) {
  if (_positions.empty()) {
    _pendingJump = index;
    return;
  }
  _pendingJump = -1;
  SetActiveItem(index);
  if (scrollBar && index >= 0 && static_cast<std::size_t>(index) < _positions.size())
    scrollBar->SetValue(_positions[static_cast<std::size_t>(index)]);
}

void SwipeMenu::SetActiveItem(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _positions.size()) return;
  currentIndex = index;
  _scrollPos = _positions[static_cast<std::size_t>(index)];
}

bool SwipeMenu::Holds(std::size_t i) const {
  // The window reaches half a spacing to either side, ends excluded: with five cells, page 1 holds
  // positions between 0.125 and 0.375.
  return _scrollPos < _positions[i] + _distance / 2.0f && _scrollPos > _positions[i] - _distance / 2.0f;
}

void SwipeMenu::Update() {
  // The positions are computed once, so a strip whose number of cells has changed since is left
  // alone; GetChild is then called with valid indices.
  if (!scrollBar || _positions.size() != static_cast<std::size_t>(transform().childCount())) return;
  auto cell = [this](std::size_t i) { return transform().GetChild(static_cast<int>(i))->gameObject().GetComponent<ShopItem>(); };
  if (Engine::Input::GetMouseButton(0)) {
    _scrollPos = scrollBar->value();
  } else {
    for (std::size_t i = 0; i < _positions.size(); ++i) {
      if (!Holds(i)) continue;
      scrollBar->SetValue(Toward(scrollBar->value(), _positions[i]));
      if (ShopItem* item = cell(i)) item->SetActive(true);
    }
  }
  for (std::size_t i = 0; i < _positions.size(); ++i) {
    if (Holds(i)) {
      for (std::size_t j = 0; j < _positions.size(); ++j) {
        Engine::Transform& child = *transform().GetChild(static_cast<int>(j));
        const float goal = j == i ? SelectedScale : 1.0f;
        const Engine::Vector3 scale = child.localScale();
        child.SetLocalScale(Engine::Vector3(Toward(scale.x, goal), Toward(scale.y, goal), 0.0f));
        if (j != i)
          if (ShopItem* item = cell(j)) item->SetActive(false);
      }
    }
    // Comparing with currentIndex keeps the shop from being told again on every frame the bar
    // rests on the page.
    if (std::fabs(scrollBar->value() - _positions[i]) < SelectDistance && static_cast<int>(i) != currentIndex) {
      if (Panels::ShopPanel* shop = Panels::ShopPanel::Instance()) shop->SetActiveItemByIndex(static_cast<int>(i));
      currentIndex = static_cast<int>(i);
    }
  }
}

}  // namespace Ui
