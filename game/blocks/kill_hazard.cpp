/*
 * Passes each entering collider to the shared kill function.
 */
#include "game/blocks/kill_hazard.h"

#include "game/blocks/hazard_kill.h"

namespace Blocks {

void KillHazard::OnTriggerEnter(Engine::Collider& other) { KillTaggedCharacter(other); }

}  // namespace Blocks
