#include "game/ui/level_transfer.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "engine/tasks/delay_wait.h"

namespace Ui {
namespace {

const Engine::Declaration<LevelTransfer> levelTransferDeclaration =
    Engine::Declaration<LevelTransfer>("LevelTransfer")
        .Field("showDuration", &LevelTransfer::showDuration)
        .Field("closeDuration", &LevelTransfer::closeDuration);

}  // namespace

void LevelTransfer::Play(float idleTime, std::function<void()> loadAction) {
  gameObject().SetActive(true);
  StartRoutine(PlayRoutine(idleTime, std::move(loadAction)));
}

Engine::Routine LevelTransfer::PlayRoutine(float idleTime, std::function<void()> loadAction) {
  Show();
  co_await Engine::WaitForSeconds(showDuration + idleTime);
  if (loadAction) loadAction();
  co_await Engine::WaitForSeconds(CloseDelay);
  Close();
  co_await Engine::WaitForSeconds(closeDuration);
  gameObject().SetActive(false);
}

void LevelTransfer::Show() {
  gameObject().SetActive(true);
  isShowing = true;
}

void LevelTransfer::Close() { isShowing = false; }

}  // namespace Ui
