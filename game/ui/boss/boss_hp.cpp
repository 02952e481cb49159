/*
 * Takes hits off a row of segments in list order and refills them together; the segments
 * themselves, not this bar, remember which are spent.
 */
#include "game/ui/boss/boss_hp.h"

#include "engine/data/declaration.h"

namespace Ui::Boss {
namespace {

const Engine::Declaration<BossHp> bossHpDeclaration =
    Engine::Declaration<BossHp>("BossHp").Field("bossHpItems", &BossHp::bossHpItems);

}  // namespace

void BossHp::OnAddDamage() {
  for (const Engine::Ref<BossHpItem>& item : bossHpItems)
    if (item && item->IsActive()) {
      item->Disable();
      // One hit drains one segment.
      return;
    }
}

void BossHp::Clear() {
  for (const Engine::Ref<BossHpItem>& item : bossHpItems)
    if (item) item->Clear();
}

}  // namespace Ui::Boss
