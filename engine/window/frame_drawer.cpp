#include "engine/window/frame_drawer.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/core/runtime.h"
#include "engine/platform/screen.h"
#include "engine/window/canvas_drawer.h"
#include "engine/window/world_drawer.h"

namespace Engine {
namespace {

constexpr SDL_Color Background{38, 44, 56, 255};

}  // namespace

FrameDrawer::FrameDrawer(SDL_Renderer& renderer) : renderer_(renderer), text_(renderer) {}

void FrameDrawer::UseScreenSize(int width, int height) {
  Screen::SetResolution(width, height);
  Runtime::Current().GetSystem<CameraSystem>().SetScreenSize(width, height);
}

void FrameDrawer::Draw() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(&renderer_, &width, &height);
  SDL_SetRenderDrawColor(&renderer_, Background.r, Background.g, Background.b, Background.a);
  SDL_RenderClear(&renderer_);
  if (const Camera* camera = Camera::main()) {
    DrawList world(height);
    WorldDrawer drawer(*camera, world);
    drawer.AddMeshes();
    drawer.AddFigures();
    drawer.AddLines();
    drawer.AddTrails();
    drawer.AddParticles();
    drawer.AddWorldCanvases();
    world.SortByDepth();
    world.Submit(renderer_);
  }
  CanvasDrawer(renderer_, text_, height).Draw();
  ads_.Draw(renderer_, text_, width, height);
  text_.EndFrame();
}

}  // namespace Engine
