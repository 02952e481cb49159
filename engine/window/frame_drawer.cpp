/*
 * Composes one frame in layers: world, canvases, then ads. Draw clears the screen itself only when
 * DrawWorld finds no main camera. The one text painter serves every layer, so EndFrame comes after
 * the last of them.
 */
#include "engine/window/frame_drawer.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/window/canvas_drawer.h"
#include "engine/window/sprite_painter.h"
#include "engine/window/world_drawer.h"

namespace Engine {
namespace {

const Color Background{38 / 255.0f, 44 / 255.0f, 56 / 255.0f, 1.0f};

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer& renderer) : renderer_(renderer), text_(renderer) {}

void FrameDrawer::UseScreenSize(int width, int height) {
  Screen::SetResolution(width, height);
  // The camera system keeps its own size, so both must change together.
  Runtime::Current().GetSystem<CameraSystem>().SetScreenSize(width, height);
}

void FrameDrawer::Draw() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  if (!DrawWorld()) {
    // Adding a half rounds to the nearest step, so 38 / 255 becomes 38 again.
    const auto channel = [](float value) { return static_cast<Uint8>(value * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(&renderer_, channel(Background.r), channel(Background.g), channel(Background.b), 255);
    SDL_RenderClear(&renderer_);
  }
  // Built anew each frame because the height it flips y with is fixed at construction.
  CanvasDrawer(renderer_, text_, height).Draw();
  ads_.Draw(renderer_, text_, width, height);
  text_.EndFrame();
}

bool FrameDrawer::DrawWorld() {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  world_.Begin(width, height, !camera->orthographic());
  WorldDrawer drawer(*camera, world_);
  drawer.AddMeshes();
  drawer.AddFigures();
  drawer.AddLines();
  drawer.AddTrails();
  drawer.AddParticles();
  drawer.AddWorldCanvases();
  world_.Draw(Background);
  world_.Submit(renderer_);
  // Sprite pictures are submitted after the world's triangles and so cover them whatever their
  // depth.
  DrawList list(height);
  SpritePainter painter(renderer_, text_, list, height);
  for (const WorldDrawer::Picture& picture : drawer.pictures()) painter.Draw(*picture.sprite, picture.rect, picture.tint);
  list.Submit(renderer_);
  return true;
}

}  // namespace Engine
