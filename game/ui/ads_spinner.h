#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace Ui {

// The needle that swings over the win screen's bar of reward zones; the zone under it is the
// coin reward of a rewarded ad, shown on its label.
class AdsSpinner : public Engine::Behaviour {
 public:
  // Heads for the first turning point at the speed of one sweep per `moveTime` and swings.
  void ResetSpinner();
  // Stops the needle where it is.
  void SetDisable();
  // The reward of the zone under the needle.
  int GetCoinReward() const { return GetCoinDisplayByIndex(_checkPointIndex); }
  // The zone table: 100, 150, 200, 250, 200, 150, 100 from the left; 0 outside it.
  static int GetCoinDisplayByIndex(int index);
  void Move();
  // Pops the label and writes the zone's reward on it.
  void UpdateCoinDisplay();
  int checkPointIndex() const { return _checkPointIndex; }

  // Interface elements: a local position is the anchored position, a world x the canvas x of
  // the element's centre.
  Engine::Ref<Engine::RectTransform> pointer;
  std::vector<Engine::Ref<Engine::RectTransform>> checkPoints;
  std::vector<Engine::Ref<Engine::RectTransform>> limitPoints;
  Engine::Ref<Engine::Text> textCoin;
  Engine::Ref<Engine::Button> earnRewardButton;
  float moveTime = 5.0f;
  bool disable = false;

  static constexpr float LabelPopScale = 1.25f;
  static constexpr float LabelPopTime = 0.05f;
  static constexpr float LabelBackTime = 0.1f;

 protected:
  void Start() override { ResetSpinner(); }
  void Update() override;

 private:
  void UpdateZone();

  int _nextPosIndex = 0;
  Engine::Ref<Engine::RectTransform> _nextPos;
  int _checkPointIndex = 0;
  float _speed = 0.0f;
  std::vector<float> _checkPointXs;  // the check points' canvas x this frame
};

}  // namespace Ui
