#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/window/triangle_shapes.h"

namespace Engine {

// The world's coloured triangles drawn in software with a depth buffer into a picture the size
// of the screen, then put on an SDL renderer as one texture. Corners are screen points: x and y
// in pixels from the bottom left, z the camera-space depth. Opaque triangles may come in any
// order: each pixel keeps the nearest (at equal depth the later one). See-through ones are drawn
// after them, far to near by their centres, blended over what is nearer than none of them.
class WorldRaster : public TriangleShapes<WorldRaster, Vector3> {
 public:
  WorldRaster() = default;
  WorldRaster(const WorldRaster&) = delete;
  WorldRaster& operator=(const WorldRaster&) = delete;

  // Starts a frame of that size; under a perspective camera 1/depth is what runs straight
  // across the screen, under an orthographic one the depth itself.
  void Begin(int width, int height, bool perspective);

  void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Color color);

  // Draws the frame's triangles over `background` into the picture.
  void Draw(Color background);
  // Copies the picture over the whole of the renderer's output. Always the same renderer, which
  // outlives the raster (its texture is that renderer's).
  void Submit(SDL_Renderer& renderer);
  std::size_t size() const { return opaque_.size() + seeThrough_.size(); }

 private:
  struct Triangle {
    float x[3], y[3], key[3];  // y from the top; key grows towards the camera
    std::uint32_t color;       // 0xAARRGGBB
    float depth;               // of the centre, for the far-to-near order of see-through ones
  };
  template <bool Blend>
  void Fill(const Triangle& triangle);

  int width_ = 0;
  int height_ = 0;
  bool perspective_ = false;
  std::vector<Triangle> opaque_;
  std::vector<Triangle> seeThrough_;
  std::vector<std::uint32_t> pixels_;
  std::vector<float> keys_;
  std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture_{nullptr, SDL_DestroyTexture};
  int textureWidth_ = 0;
  int textureHeight_ = 0;
};

}  // namespace Engine
