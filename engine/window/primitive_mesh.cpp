#include "engine/window/primitive_mesh.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr int Segments = 16;  // around the axis of round shapes
constexpr int Rings = 8;      // from pole to pole of a sphere, per half of a capsule

// Rings of a half sphere of radius 0.5 centred at `centreY`, from its equator to the pole in
// `direction` (1 up, -1 down), equator excluded.
std::vector<std::array<float, 2>> HalfSphere(float centreY, float direction) {
  std::vector<std::array<float, 2>> rings;
  for (int i = 1; i <= Rings / 2; ++i) {
    const float angle = static_cast<float>(i) / (Rings / 2) * std::numbers::pi_v<float> / 2.0f;
    rings.push_back({0.5f * std::cos(angle), centreY + direction * 0.5f * std::sin(angle)});
  }
  return rings;
}

// The rings of a shape made of a cylinder of `straight` height between two half spheres.
std::vector<std::array<float, 2>> RoundedRings(float straight) {
  std::vector<std::array<float, 2>> down = HalfSphere(-straight / 2.0f, -1.0f);
  std::vector<std::array<float, 2>> rings(down.rbegin(), down.rend());
  rings.push_back({0.5f, -straight / 2.0f});
  if (straight > 0.0f) rings.push_back({0.5f, straight / 2.0f});
  for (const auto& ring : HalfSphere(straight / 2.0f, 1.0f)) rings.push_back(ring);
  return rings;
}

}  // namespace

const PrimitiveMesh& PrimitiveMesh::Of(PrimitiveType type) {
  static const std::array<PrimitiveMesh, 5> meshes{
      PrimitiveMesh(PrimitiveType::Cube), PrimitiveMesh(PrimitiveType::Sphere), PrimitiveMesh(PrimitiveType::Capsule),
      PrimitiveMesh(PrimitiveType::Cylinder), PrimitiveMesh(PrimitiveType::Quad)};
  return meshes[static_cast<std::size_t>(type)];
}

PrimitiveMesh::PrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube:
      AddBox();
      break;
    case PrimitiveType::Sphere:
      AddLathe(RoundedRings(0.0f));
      break;
    case PrimitiveType::Capsule:
      AddLathe(RoundedRings(1.0f));
      break;
    case PrimitiveType::Cylinder:
      AddLathe({{0.0f, -1.0f}, {0.5f, -1.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
      break;
    case PrimitiveType::Quad:
      triangles_ = {{Vector3{-0.5f, -0.5f, 0.0f}, Vector3{0.5f, -0.5f, 0.0f}, Vector3{0.5f, 0.5f, 0.0f}},
                    {Vector3{-0.5f, -0.5f, 0.0f}, Vector3{0.5f, 0.5f, 0.0f}, Vector3{-0.5f, 0.5f, 0.0f}}};
      doubleSided_ = true;
      break;
  }
}

void PrimitiveMesh::AddBox() {
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-0.5f, 0.5f}) {
      // The face's four corners: `axis` fixed at `side`, the other two axes at ±0.5.
      std::array<Vector3, 4> corners;
      const std::array<std::array<float, 2>, 4> spans{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
      for (std::size_t i = 0; i < 4; ++i) {
        corners[i][axis] = side;
        corners[i][(axis + 1) % 3] = spans[i][0];
        corners[i][(axis + 2) % 3] = spans[i][1];
      }
      faces_.push_back(corners);
      triangles_.push_back({corners[0], corners[1], corners[2]});
      triangles_.push_back({corners[0], corners[2], corners[3]});
    }
  }
}

void PrimitiveMesh::AddLathe(const std::vector<std::array<float, 2>>& rings) {
  const auto at = [](const std::array<float, 2>& ring, int segment) {
    const float angle = static_cast<float>(segment) / Segments * 2.0f * std::numbers::pi_v<float>;
    return Vector3{ring[0] * std::cos(angle), ring[1], ring[0] * std::sin(angle)};
  };
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (int s = 0; s < Segments; ++s) {
      const Vector3 a = at(rings[r], s), b = at(rings[r], s + 1);
      const Vector3 c = at(rings[r + 1], s + 1), d = at(rings[r + 1], s);
      if (rings[r][0] > 0.0f) triangles_.push_back({a, b, c});
      if (rings[r + 1][0] > 0.0f) triangles_.push_back({a, c, d});
    }
  }
}

}  // namespace Engine
