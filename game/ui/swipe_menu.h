#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/scrollbar.h"

namespace Ui {

// The skin shop's strip of cells, one page each: while the touch is up it eases the scroll bar
// to the page nearest to where it was let go, grows that cell and selects it in the shop.
class SwipeMenu : public Engine::Behaviour {
 public:
  static constexpr float Easing = 0.1f;
  static constexpr float SelectedScale = 1.143f;
  static constexpr float SelectDistance = 0.02f;

  void SetActiveItem(int index);
  // Puts the strip on that page at once, without easing past the others (before the strip's
  // set-up, as soon as it is set up).
  void JumpTo(int index);
  bool IsReady() const { return !_positions.empty(); }
  const std::vector<float>& positions() const { return _positions; }

  Engine::Ref<Engine::Scrollbar> scrollBar;
  int currentIndex = 0;

 protected:
  void Start() override;
  void Update() override;

 private:
  // Whether page i's window holds the snap position.
  bool Holds(std::size_t i) const;

  float _scrollPos = 0.0f;
  std::vector<float> _positions;
  float _distance = 0.0f;
  int _pendingJump = -1;
};

}  // namespace Ui
