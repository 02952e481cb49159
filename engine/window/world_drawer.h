#pragma once

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/ui/rect.h"
#include "engine/ui/sprite_shape.h"
#include "engine/window/world_raster.h"

namespace Engine {

class Camera;
class Renderer;
class Transform;

// Puts what a camera sees into a world raster: the primitive meshes of mesh
// renderers in their materials' colours, shaded by one fixed light, blocks with darker edges,
// quads with two materials as an unlit gradient from the first (top) to the second (bottom), outlines as a
// flat rim of the outline's width in pixels behind them; the figures of skinned renderers as a
// shaded capsule or box per limb, outlined the same way; lines and trails as strips
// facing the screen; particles as round sprites; images of world-space canvases as flat
// rectangles; meshes whose texture is a sprite picture as that picture. Shapes behind the near
// plane are left out.
class WorldDrawer {
 public:
  WorldDrawer(const Camera& camera, WorldRaster& list);

  // A mesh whose material's texture names a sprite picture ("Sprites/<texture>", such as the
  // words of a pop-up): the picture over the mesh's screen rectangle, in the material's colour.
  struct Picture {
    const SpriteShape* sprite;
    Rect rect;
    Color tint;
    float depth;
  };

  // Meshes with a picture are kept for `pictures()` instead.
  void AddMeshes();
  void AddFigures();
  void AddLines();
  void AddTrails();
  void AddParticles();
  void AddWorldCanvases();
  // Far to near; drawn over the world's picture.
  std::vector<Picture> pictures() const;

 private:
  // A renderer's colour: its first material's, white without one.
  static Color ColorOf(const Renderer* renderer);
  // A world point as the camera sees it: pixels from the bottom left, and its depth.
  Vector3 ToScreen(Vector3 world) const;
  // Pixels per world unit at a screen depth.
  float PixelsPerUnit(float depth) const;
  bool Visible(Vector3 screenPoint) const;
  // How a mesh is drawn: its colour, its own-space shape stretched per axis, pushed
  // `depthBias` farther away, shaded or flat.
  struct Look {
    Color color;
    Vector3 stretch = Vector3::one();
    float depthBias = 0.0f;
    bool shaded = true;
  };
  void AddMesh(const Transform& transform, const class PrimitiveMesh& mesh, const Look& look);
  // The darker edges of a block's faces that are seen.
  void AddEdges(const Transform& transform, const PrimitiveMesh& mesh, Color color);
  // The picture over the screen rectangle of the quad of `transform`.
  void AddPicture(const Transform& transform, const SpriteShape& sprite, Color tint);
  // A quad shaded from `top` at its top edge to `bottom` at its bottom edge (a sky).
  void AddGradient(const Transform& transform, Color top, Color bottom);
  // How a figure is turned as a whole: by `rotation` about `pivot`.
  struct Turn {
    Vector3 pivot;
    Quaternion rotation;
  };
  // One limb's solid, turned, `grow` world units thicker than its shape says.
  void AddLimb(const SkinnedMeshRenderer::Limb& limb, const Turn& turn, float scale, float grow, const Look& look);
  // A world triangle of a convex solid around `inside`: culled when it faces away, else lit and
  // put in the list.
  void AddFace(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, bool doubleSided, const Look& look);
  // A strip through world points, `widthAt(i)` world units wide at point i.
  template <class Width, class Tint>
  void AddStrip(const std::vector<Vector3>& points, Width&& widthAt, Tint&& colorAt);

  WorldRaster& list_;
  Vector3 cameraPosition_;
  Vector3 cameraForward_;
  Vector3 cameraRight_;
  Vector3 cameraUp_;
  float width_, height_;  // of the screen, in pixels
  bool orthographic_;
  float halfHeight_;  // of the view: in units (orthographic) or per unit of depth (perspective)
  float near_, far_;
  std::vector<Picture> pictures_;
};

}  // namespace Engine
