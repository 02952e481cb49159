/*
 * Turns the object a little in every Update, scaled by the frame's time: at speed 10, a frame of
 * 0.02 seconds turns it 0.2 degrees.
 */
#include "game/blocks/rotatable_block.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Blocks {
namespace {

const Engine::Declaration<RotatableBlock> rotatableBlockDeclaration =
    Engine::Declaration<RotatableBlock>("RotatableBlock").Field("speed", &RotatableBlock::speed);

}  // namespace

void RotatableBlock::Update() { transform().Rotate({0.0f, 0.0f, speed * Engine::Time::deltaTime()}); }

}  // namespace Blocks
