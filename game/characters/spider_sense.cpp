/*
 * Keeps the danger marks upright each frame and, through an endless task that Start sets going,
 * swings each of them to either side of the angle it had at the start.
 */
#include "game/characters/spider_sense.h"

#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tween/tweens.h"
#include "game/managers/time_manager.h"

namespace Weapons {
namespace {

const Engine::Declaration<SpiderSense> spiderSenseDeclaration = Engine::Declaration<SpiderSense>("SpiderSense")
                                                                    .Field("head", &SpiderSense::head)
                                                                    .Field("items", &SpiderSense::items);

constexpr float CyclePause = 0.4f;
constexpr float SwingTime = 0.2f;
constexpr float SwingAngle = 10.0f;

}  // namespace

void SpiderSense::Update() {
  transform().SetForward(Engine::Vector3::forward());
  const bool headTurned = head && head->right().y > 0.0f;
  // Set last, so the up direction has the final say over the rotation; without a head the marks
  // point up.
  transform().SetUp(headTurned ? Engine::Vector3::down() : Engine::Vector3::up());
}

Engine::Task<> SpiderSense::PlayAnim() {
  // A missing mark still gets an entry, so that both lists share one index.
  for (const auto& item : items) _initRotations.push_back(item ? item->transform().localEulerAngles() : Engine::Vector3());
  while (true) {
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
      // Without the first mark no mark swings in this cycle, but the loop goes on waiting.
      if (!items.front()) break;
      PlayItemAnim(index).Forget();
    }
    co_await Engine::Delay(Managers::TimeManager::GetTime(CyclePause));
  }
}

Engine::Task<> SpiderSense::PlayItemAnim(int index) {
  co_await SwingTo(index, SwingAngle);
  co_await SwingTo(index, -SwingAngle);
}

// The offset counts from the rest angle, not the current one: a mark resting at 30 degrees goes to
// 40, then to 20.
Engine::Task<> SpiderSense::SwingTo(int index, float offset) {
  const Engine::Ref<Engine::GameObject>& item = items[static_cast<std::size_t>(index)];
  if (!item) co_return;
  const Engine::Vector3 rest = _initRotations[static_cast<std::size_t>(index)];
  const float time = Managers::TimeManager::GetTime(SwingTime);
  Engine::Tweens::LocalRotate(item->transform(), Engine::Vector3(rest.x, rest.y, rest.z + offset), time);
  co_await Engine::Delay(time);
}

}  // namespace Weapons
