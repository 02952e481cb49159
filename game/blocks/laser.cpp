/*
 * Runs a beam that blinks on a timer. Each frame Update scrolls the texture, advances the cycle
 * and, while the beam is on, calls Shoot, which casts a ray, draws the line and strikes what it
 * hit. DrawLine stores the line's ends, which PlayLaserAnim uses on the next frame to fit the
 * tiling.
 */
#include "game/blocks/laser.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/physics/physics.h"
#include "game/blocks/hazard_kill.h"
#include "game/enemies/weapons/bomb.h"

namespace Blocks {
namespace {

const Engine::Declaration<Laser> laserDeclaration = Engine::Declaration<Laser>("Laser")
                                                        .Base<AudioLoopBlock>()
                                                        .Field("cycle", &Laser::cycle)
                                                        .Field("lineRenderer", &Laser::lineRenderer)
                                                        .Field("laserStart", &Laser::laserStart)
                                                        .Field("laserEnd", &Laser::laserEnd);

}  // namespace

void Laser::Update() {
  PlayLaserAnim();
  // With a cycle of 2 the beam turns off once the timer reaches 2, and on again after another 2
  // seconds. A cycle of 0 skips the timer, so `_active` keeps its initial true.
  if (cycle != 0.0f) {
    _timer += Engine::Time::deltaTime();
    if (_timer >= cycle) {
      _active = !_active;
      _timer = 0.0f;
      // Hiding is needed only at the switch; Shoot shows everything again when the beam returns.
      if (!_active) Disable();
    }
  }
  if (_active) Shoot();
}

void Laser::Shoot() {
  const Engine::Vector3 origin = transform().position();
  const Engine::Vector3 direction = transform().right().normalized();
  Engine::RaycastHit hit;
  if (!Engine::Physics::Raycast(origin, direction, hit)) {
    DrawLine(origin, origin + direction * MissLength);
    // Without a hit both end effects are hidden, the one at the source too.
    SetShown(laserEnd, false);
    SetShown(laserStart, false);
    return;
  }
  DrawLine(origin, hit.point);
  SetShown(laserStart, true);
  if (laserStart) laserStart->transform().SetPosition(origin);
  SetShown(laserEnd, true);
  if (laserEnd) laserEnd->transform().SetPosition(hit.point);
  // This runs on every frame of contact, but a character already dead is passed over, so it dies
  // once.
  BurnTaggedCharacter(*hit.collider);
  if (auto* bomb = hit.collider->GetComponent<Weapons::Bomb>()) bomb->Explosion();
}

void Laser::DrawLine(Engine::Vector3 start, Engine::Vector3 end) {
  if (!lineRenderer) return;
  lineRenderer->gameObject().SetActive(true);
  lineRenderer->SetPosition(0, start);
  lineRenderer->SetPosition(1, end);
  _startPos = start;
  _endPos = end;
}

void Laser::Disable() {
  if (lineRenderer) lineRenderer->gameObject().SetActive(false);
  SetShown(laserStart, false);
  SetShown(laserEnd, false);
}

void Laser::PlayLaserAnim() const {
  if (!lineRenderer) return;
  Engine::Material* material = lineRenderer->sharedMaterial();
  if (!material) return;
  // A beam 12 units long repeats the texture 12 / 3 = 4 times, so the pattern keeps its size as
  // the length changes.
  material->SetMainTextureScale({(_startPos - _endPos).magnitude() / TileLength, 1.0f});
  Engine::Vector2 offset = material->mainTextureOffset();
  offset.x += Engine::Time::deltaTime() * ScrollSpeed;
  material->SetMainTextureOffset(offset);
}

void Laser::SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace Blocks
