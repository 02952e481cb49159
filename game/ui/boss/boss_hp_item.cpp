/*
 * Keeps a segment's spent flag apart from its picture: the flag changes at once and the image's
 * fill follows.
 */
#include "game/ui/boss/boss_hp_item.h"

#include "engine/data/declaration.h"
#include "engine/tween/tweens.h"

namespace Ui::Boss {
namespace {

const Engine::Declaration<BossHpItem> bossHpItemDeclaration = Engine::Declaration<BossHpItem>("BossHpItem");

}  // namespace

void BossHpItem::Awake() { _image = Engine::Ref<Engine::Image>(GetComponent<Engine::Image>()); }

void BossHpItem::Disable() {
  // Set before the drain starts, so a second hit within DrainTime finds this segment spent and
  // goes on to the next.
  _active = false;
  if (!_image) return;
  Engine::Image* image = _image.get();
  Engine::Tweens::To([image] { return image->fillAmount(); }, [image](float amount) { image->SetFillAmount(amount); },
                     0.0f, DrainTime, image)
      .SetEase(Engine::Ease::Linear);
}

void BossHpItem::Clear() {
  _active = true;
  if (_image) _image->SetFillAmount(1.0f);
}

}  // namespace Ui::Boss
