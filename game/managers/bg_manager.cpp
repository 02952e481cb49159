/*
 * Chooses a background by the loaded level number and shows it alone.
 */
#include "game/managers/bg_manager.h"

#include <algorithm>

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<BgManager> bgManagerDeclaration = Engine::Declaration<BgManager>("BgManager")
                                                                .Field("var_ResourceLevelId", &BgManager::var_ResourceLevelId)
                                                                .Field("bgData", &BgManager::bgData)
                                                                .Method("SetBackground", &BgManager::SetBackground);

// An entry without an object is passed over, so choosing such an entry leaves no background shown.
void SetShown(const BgData& entry, bool shown) {
  if (entry.bgObject) entry.bgObject->SetActive(shown);
}

}  // namespace

void BgManager::SetBackground() {
  if (bgData.empty()) return;
  const int id = var_ResourceLevelId ? var_ResourceLevelId->value() : 0;
  // Both bounds count and list order decides overlaps: with ranges 1 to 5 and 5 to 9, level 5 gets
  // the first.
  auto chosen = std::find_if(bgData.begin(), bgData.end(),
                             [id](const BgData& entry) { return entry.minLevel <= id && entry.maxLevel >= id; });
  if (chosen == bgData.end()) chosen = bgData.begin();
  // Hiding comes first, so the chosen background stays on even if another entry shares its object.
  for (const BgData& entry : bgData) SetShown(entry, false);
  SetShown(*chosen, true);
}

}  // namespace Managers
