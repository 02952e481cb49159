#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/window/draw_list.h"

namespace Engine {

class Camera;
class Renderer;
class Transform;

// Puts what a camera sees into a draw list, far to near: the primitive meshes of mesh
// renderers in their materials' colours, shaded by one fixed light, blocks with darker edges,
// quads with two materials as an unlit gradient from the first (top) to the second (bottom), outlines as a
// flat rim of the outline's width in pixels behind them; the figures of skinned renderers as a
// shaded capsule or box per limb, outlined the same way; lines and trails as strips
// facing the screen; particles as round sprites; images of world-space canvases as flat
// rectangles. Shapes behind the near plane are left out.
class WorldDrawer {
 public:
  WorldDrawer(const Camera& camera, DrawList& list);

  void AddMeshes();
  void AddFigures();
  void AddLines();
  void AddTrails();
  void AddParticles();
  void AddWorldCanvases();

 private:
  // A renderer's colour: its first material's, white without one.
  static Color ColorOf(const Renderer* renderer);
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
  // A quad shaded from `top` at its top edge to `bottom` at its bottom edge (a sky).
  void AddGradient(const Transform& transform, Color top, Color bottom);
  // One limb's solid, `grow` world units thicker than its shape says.
  void AddLimb(const SkinnedMeshRenderer::Limb& limb, float scale, float grow, const Look& look);
  // A world triangle of a convex solid around `inside`: culled when it faces away, else lit and
  // put in the list.
  void AddFace(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, bool doubleSided, const Look& look);
  // A strip through world points, `widthAt(i)` world units wide at point i.
  template <class Width, class Tint>
  void AddStrip(const std::vector<Vector3>& points, Width&& widthAt, Tint&& colorAt);

  const Camera& camera_;
  DrawList& list_;
  Vector3 cameraPosition_;
  Vector3 cameraForward_;
};

}  // namespace Engine
