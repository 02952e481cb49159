/*
 * Swings a needle between turning points and turns its place over a row of check points into a
 * coin reward. ResetSpinner picks the first target and the speed; each Update then moves the
 * needle and, after that, looks up its zone. A change of zone is kept in _checkPointIndex, which
 * GetCoinReward reads, and pops the label. The disable flag stops both steps, so the last zone and
 * its reward stay readable.
 */
#include "game/ui/ads_spinner.h"

#include <array>
#include <string>

#include "engine/core/time.h"
#include "engine/data/declaration.h"
#include "engine/diagnostics/debug.h"
#include "game/ui/fader.h"

namespace Ui {
namespace {

const Engine::Declaration<AdsSpinner> adsSpinnerDeclaration = Engine::Declaration<AdsSpinner>("AdsSpinner")
                                                                  .Field("pointer", &AdsSpinner::pointer)
                                                                  .Field("checkPoints", &AdsSpinner::checkPoints)
                                                                  .Field("limitPoints", &AdsSpinner::limitPoints)
                                                                  .Field("textCoin", &AdsSpinner::textCoin)
                                                                  .Field("earnRewardButton", &AdsSpinner::earnRewardButton)
                                                                  .Field("moveTime", &AdsSpinner::moveTime)
                                                                  .Field("disable", &AdsSpinner::disable);

// Indexed by zone, and a zone lies between two neighbouring check points, so seven rewards need
// eight points.
constexpr std::array<int, 7> CoinRewards = {100, 150, 200, 250, 200, 150, 100};
constexpr float ArrivedSqrDistance = 1e-10f;

float CanvasX(const Engine::RectTransform& element) {
  const Engine::Rect rect = element.GetCanvasRect();
  return rect.x + rect.width * 0.5f;
}

}  // namespace

int AdsSpinner::GetCoinDisplayByIndex(int index) {
  return index >= 0 && index < static_cast<int>(CoinRewards.size()) ? CoinRewards[static_cast<std::size_t>(index)] : 0;
}

void AdsSpinner::ResetSpinner() {
  if (limitPoints.size() < 2 || !limitPoints[0] || !limitPoints[1]) {
    Engine::Debug::LogWarning("AdsSpinner: needs two turning points; the needle stays still");
    disable = true;
    return;
  }
  _nextPos = limitPoints[0];
  // Points 600 units apart with a moveTime of 5 give 120 units a second; a moveTime of 0 or less
  // gives a needle that does not move.
  _speed = moveTime > 0.0f ? Engine::Vector2::Distance(limitPoints[0]->anchoredPosition, limitPoints[1]->anchoredPosition) / moveTime
                           : 0.0f;
  disable = false;
  if (earnRewardButton) earnRewardButton->interactable = true;
}

void AdsSpinner::SetDisable() {
  disable = true;
  if (textCoin) Fader::SetScale(textCoin->transform(), 1.0f);
}

void AdsSpinner::Update() {
  if (disable || !pointer) return;
  Move();
  UpdateZone();
}

void AdsSpinner::Move() {
  if (!pointer || !_nextPos) return;
  const Engine::Vector2 target = _nextPos->anchoredPosition;
  const Engine::Vector2 offset = target - pointer->anchoredPosition;
  if (offset.sqrMagnitude() < ArrivedSqrDistance) {
    _nextPosIndex = (_nextPosIndex + 1) % static_cast<int>(limitPoints.size());
    _nextPos = limitPoints[static_cast<std::size_t>(_nextPosIndex)];
    return;
  }
  const float step = _speed * Engine::Time::deltaTime();
  // A step that would reach or pass the target lands exactly on it, so the next call finds the
  // needle arrived and picks the next point.
  pointer->anchoredPosition = step >= offset.magnitude() ? target : pointer->anchoredPosition + offset.normalized() * step;
}

void AdsSpinner::UpdateZone() {
  const float x = CanvasX(*pointer);
  // Each element's place on the canvas is laid out up its parents: once a frame each.
  _checkPointXs.clear();
  // A missing point still takes a slot, which keeps the indexes of both lists in step; its pairs
  // are skipped below.
  for (const Engine::Ref<Engine::RectTransform>& point : checkPoints)
    _checkPointXs.push_back(point ? CanvasX(*point) : 0.0f);
  for (std::size_t i = 0; i + 1 < checkPoints.size(); ++i) {
    if (!checkPoints[i] || !checkPoints[i + 1]) continue;
    const int zone = static_cast<int>(i);
    // Only a new zone pops the label; outside all the pairs the last zone stands.
    if (x >= _checkPointXs[i] && x <= _checkPointXs[i + 1] && zone != _checkPointIndex) {
      _checkPointIndex = zone;
      UpdateCoinDisplay();
    }
  }
}

void AdsSpinner::UpdateCoinDisplay() {
  if (!textCoin) return;
  Fader::SetScale(textCoin->transform(), 1.0f);
  // The reward is read when the pop ends, not when it starts, and the spinner or label may be gone
  // by then.
  Fader::Scale(textCoin->transform(), LabelPopScale, LabelPopTime).OnComplete([self = Engine::Ref<AdsSpinner>(this)] {
    if (!self || !self->textCoin) return;
    self->textCoin->SetText(std::to_string(self->GetCoinReward()));
    Fader::Scale(self->textCoin->transform(), 1.0f, LabelBackTime);
  });
}

}  // namespace Ui
