#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Testing {

// Builds interface trees for tests: a screen-space canvas and images placed by pixel rectangles
// on the default 1080 x 1920 screen (canvas units are pixels there).
struct UiScene {
  static Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* canvas = Engine::GameObject::Create(name)->AddComponent<Engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->gameObject().AddComponent<Engine::RectTransform>();
    return canvas;
  }

  // An image whose rectangle has its bottom-left at (x, y) inside the parent's rectangle.
  static Engine::Image* MakeImage(const std::string& name, Engine::Transform& parent, float x, float y, float w, float h) {
    auto* object = Engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = Engine::Vector2(0, 0);
    rect->pivot = Engine::Vector2(0, 0);
    rect->anchoredPosition = Engine::Vector2(x, y);
    rect->sizeDelta = Engine::Vector2(w, h);
    return object->AddComponent<Engine::Image>();
  }

  static void Play(Engine::ScriptedInput script) {
    Engine::Runtime::Current().GetSystem<Engine::InputSystem>().SetBackend(
        std::make_unique<Engine::ScriptedInput>(std::move(script)));
  }
};

}  // namespace Testing
