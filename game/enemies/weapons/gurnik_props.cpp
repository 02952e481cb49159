/*
 * Declares the Gurnik's plain props to the data system, each with the enemy weapon as its base and
 * no fields of its own.
 */
#include "game/enemies/weapons/gurnik_props.h"

#include "engine/data/declaration.h"

namespace Weapons::Gurnik {
namespace {

// Named "Gurnik.<class>" in files: `Helmet` is also a plain weapon outside the Gurnik family.
const Engine::Declaration<Anchor> anchorDeclaration = Engine::Declaration<Anchor>("Gurnik.Anchor").Base<EnemyWeapon>();
const Engine::Declaration<BombDrum> bombDrumDeclaration =
    Engine::Declaration<BombDrum>("Gurnik.BombDrum").Base<EnemyWeapon>();
// Inside this namespace `Helmet` is the Gurnik's own class, not `Weapons::Helmet`.
const Engine::Declaration<Helmet> helmetDeclaration = Engine::Declaration<Helmet>("Gurnik.Helmet").Base<EnemyWeapon>();
const Engine::Declaration<Rocket> rocketDeclaration = Engine::Declaration<Rocket>("Gurnik.Rocket").Base<EnemyWeapon>();
// The class shares its name with the namespace around it, hence the doubled string.
const Engine::Declaration<Gurnik> gurnikDeclaration = Engine::Declaration<Gurnik>("Gurnik.Gurnik").Base<EnemyWeapon>();
const Engine::Declaration<GurnikShield> gurnikShieldDeclaration =
    Engine::Declaration<GurnikShield>("Gurnik.GurnikShield").Base<EnemyWeapon>();

}  // namespace
}  // namespace Weapons::Gurnik
