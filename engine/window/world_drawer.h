#pragma once

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/window/draw_list.h"

namespace Engine {

class Camera;
class Renderer;
class Transform;

// Puts what a camera sees into a draw list, far to near: the primitive meshes of mesh
// renderers in their materials' colours, shaded by one fixed light, with their outlines as a
// flat rim of the outline's width in pixels behind them; lines and trails as strips
// facing the screen; particles as round sprites; images of world-space canvases as flat
// rectangles. Shapes behind the near plane are left out.
class WorldDrawer {
 public:
  WorldDrawer(const Camera& camera, DrawList& list);

  void AddMeshes();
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
  // A strip through world points, `widthAt(i)` world units wide at point i.
  template <class Width, class Tint>
  void AddStrip(const std::vector<Vector3>& points, Width&& widthAt, Tint&& colorAt);

  const Camera& camera_;
  DrawList& list_;
  Vector3 cameraPosition_;
  Vector3 cameraForward_;
};

}  // namespace Engine
