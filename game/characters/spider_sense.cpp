#include "game/characters/spider_sense.h"

#include "engine/data/declaration.h"

namespace Weapons {
namespace {

const Engine::Declaration<SpiderSense> spiderSenseDeclaration = Engine::Declaration<SpiderSense>("SpiderSense");

}  // namespace
}  // namespace Weapons
