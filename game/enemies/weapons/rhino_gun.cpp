/*
 * Reads the firing position and direction from two marks on the barrel and plays the muzzle flash;
 * no shot is launched here.
 */
#include "game/enemies/weapons/rhino_gun.h"

#include "engine/core/game_object.h"
#include "engine/data/declaration.h"
#include "game/core/util.h"

namespace Weapons {
namespace {

const Engine::Declaration<RhinoGun> rhinoGunDeclaration = Engine::Declaration<RhinoGun>("RhinoGun")
                                                              .Base<EnemyWeapon>()
                                                              .Field("shootEffect", &RhinoGun::shootEffect)
                                                              .Field("tip", &RhinoGun::tip)
                                                              .Field("tail", &RhinoGun::tail);

// Marks no farther apart than this count as one point, since their difference gives no usable
// direction.
constexpr float SameMark = 1e-5f;

}  // namespace

void RhinoGun::Awake() {
  EnemyWeapon::Awake();
  // An outline already set by now is kept; the child search is only a fallback.
  if (!Outline) Outline = Engine::Ref<Engine::Outline>(GetComponentInChildren<Engine::Outline>());
}

Engine::Vector3 RhinoGun::GetGunTipPosition() const { return tip ? tip->position() : transform().position(); }

Engine::Vector3 RhinoGun::GetDirection() const {
  // Callers must be ready for a zero direction, which a missing mark gives too.
  if (!tip || !tail) return Engine::Vector3::zero();
  const Engine::Vector3 barrel = tip->position() - tail->position();
  return barrel.magnitude() <= SameMark ? Engine::Vector3::zero() : barrel.normalized();
}

void RhinoGun::Shoot() { Utils::Util::PlayEffect(shootEffect.get()); }

}  // namespace Weapons
