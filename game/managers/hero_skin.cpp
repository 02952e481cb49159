#include "game/managers/hero_skin.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::EnumDeclaration<Korvo::HeroHeadType> heroHeadTypeDeclaration(
    "HeroHeadType", {{"Tv1", Korvo::HeroHeadType::Tv1},
                     {"Tv2", Korvo::HeroHeadType::Tv2},
                     {"Tv3", Korvo::HeroHeadType::Tv3},
                     {"Tv4", Korvo::HeroHeadType::Tv4},
                     {"Speaker1", Korvo::HeroHeadType::Speaker1},
                     {"Speaker2", Korvo::HeroHeadType::Speaker2},
                     {"Speaker3", Korvo::HeroHeadType::Speaker3},
                     {"Speaker4", Korvo::HeroHeadType::Speaker4},
                     {"Cctv", Korvo::HeroHeadType::Cctv},
                     {"Camera", Korvo::HeroHeadType::Camera},
                     {"Robot", Korvo::HeroHeadType::Robot},
                     {"Spider", Korvo::HeroHeadType::Spider}});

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
