/*
 * Makes HeroSkin known to the engine by name, so that skins can be described as data.
 */
#include "game/managers/hero_skin.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

// All eight members of the struct are declared. A newly made skin starts with id 0, the Tv1 head,
// null materials and white webs, so its id has to be set for lookups by id to find it.
const Engine::Declaration<HeroSkin> heroSkinDeclaration = Engine::Declaration<HeroSkin>("HeroSkin")
                                                              .Field("id", &HeroSkin::id)
                                                              .Field("isWomen", &HeroSkin::isWomen)
                                                              .Field("type", &HeroSkin::type)
                                                              .Field("bodySkin", &HeroSkin::bodySkin)
                                                              .Field("headSkin", &HeroSkin::headSkin)
                                                              .Field("skinItemSprite", &HeroSkin::skinItemSprite)
                                                              .Field("skinItemLockedSprite", &HeroSkin::skinItemLockedSprite)
                                                              .Field("webColor", &HeroSkin::webColor);

}  // namespace
}  // namespace Managers
