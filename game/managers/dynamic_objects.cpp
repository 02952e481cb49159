/*
 * Makes DynamicObjects known to the engine by name; it declares no fields or methods.
 */
#include "game/managers/dynamic_objects.h"

#include "engine/data/declaration.h"

namespace Managers {
namespace {

const Engine::Declaration<DynamicObjects> dynamicObjectsDeclaration = Engine::Declaration<DynamicObjects>("DynamicObjects");

}  // namespace
}  // namespace Managers
