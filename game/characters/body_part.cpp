/*
 * Declares BodyPart with no fields; its `character` link is filled in at run time.
 */
#include "game/characters/body_part.h"

#include "engine/data/declaration.h"

namespace Characters {
namespace {

const Engine::Declaration<BodyPart> bodyPartDeclaration = Engine::Declaration<BodyPart>("BodyPart");

}  // namespace
}  // namespace Characters
