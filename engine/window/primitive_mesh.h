#pragma once

#include <array>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/rendering/mesh_filter.h"

namespace Engine {

// The triangles of a built-in primitive shape in its own space, as MeshFilter sizes it: a unit
// cube and sphere, a capsule and cylinder 2 tall along y (radius 0.5), a unit quad in the xy
// plane. Every shape but the quad is convex around its origin, so a face's outward side is the
// one away from the centre.
class PrimitiveMesh {
 public:
  using Triangle = std::array<Vector3, 3>;

  // Made once per shape and kept for the process.
  static const PrimitiveMesh& Of(PrimitiveType type);

  const std::vector<Triangle>& triangles() const { return triangles_; }
  // The cube's six faces, each as its four corners in order around it (the edges drawn on
  // blocks); empty for the round shapes and the quad.
  const std::vector<std::array<Vector3, 4>>& faces() const { return faces_; }
  // Whether both sides of the faces are seen (the quad).
  bool doubleSided() const { return doubleSided_; }

 private:
  explicit PrimitiveMesh(PrimitiveType type);
  void AddBox();
  // A surface of revolution around y through the rings (radius, height), bottom to top.
  void AddLathe(const std::vector<std::array<float, 2>>& rings);

  std::vector<Triangle> triangles_;
  std::vector<std::array<Vector3, 4>> faces_;
  bool doubleSided_ = false;
};

}  // namespace Engine
