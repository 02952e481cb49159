#include "engine/window/world_drawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/rendering/effects_system.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/material.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/outline.h"
#include "engine/rendering/particle_system.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/primitive_mesh.h"

namespace Engine {
namespace {

// Towards the one light: from above, a little left and in front of the scene.
const Vector3 LightDirection = Vector3{-0.4f, 0.8f, -0.45f}.normalized();
constexpr float Ambient = 0.45f;
constexpr float TrailWidth = 0.25f;  // world units at the newest point, thinning to none
constexpr int SpriteCorners = 10;
constexpr int LimbSegments = 6;   // around a limb
constexpr int LimbRings = 2;      // from a capsule's equator to its pole
constexpr float FigureOutlineBias = 0.3f;  // how far a figure's outline sits behind its limbs
constexpr float EdgeShade = 0.6f;          // a block's edges against its face
constexpr float EdgeWidth = 1.0f / 320.0f; // of the screen's height
constexpr float EdgeLift = 0.01f;          // how much nearer an edge is than its face
constexpr int GradientBands = 48;         // at most
constexpr float GradientBandPixels = 8.0f; // tall, at least
constexpr float MinOutline = 1.0f;  // pixels; thinner outlines would not show

Color Shaded(Color color, float light) { return {color.r * light, color.g * light, color.b * light, color.a}; }
Vector2 Flat(Vector3 point) { return {point.x, point.y}; }
// How much of the light a face of that (unit) normal gets.
float Light(Vector3 normal) { return Ambient + (1.0f - Ambient) * std::max(0.0f, Vector3::Dot(normal, LightDirection)); }

}  // namespace

WorldDrawer::WorldDrawer(const Camera& camera, DrawList& list)
    : camera_(camera),
      list_(list),
      cameraPosition_(camera.transform().position()),
      cameraForward_(camera.transform().forward()) {}

Color WorldDrawer::ColorOf(const Renderer* renderer) {
  const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  return material ? material->color() : Color::white();
}

float WorldDrawer::PixelsPerUnit(float depth) const {
  const float halfHeight = camera_.HalfExtentsAt(std::max(depth, camera_.nearClipPlane())).y;
  return halfHeight > 0.0f ? static_cast<float>(camera_.pixelHeight()) / (2.0f * halfHeight) : 0.0f;
}

bool WorldDrawer::Visible(Vector3 screenPoint) const {
  return screenPoint.z >= camera_.nearClipPlane() && screenPoint.z <= camera_.farClipPlane();
}

void WorldDrawer::AddMeshes() {
  for (const MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter) continue;
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(filter->mesh());
    const std::vector<Material*>& materials = renderer->sharedMaterials();
    if (filter->mesh() == PrimitiveType::Quad && materials.size() >= 2 && materials[0] && materials[1]) {
      AddGradient(renderer->transform(), materials[0]->color(), materials[1]->color());
      continue;
    }
    AddMesh(renderer->transform(), mesh, {ColorOf(renderer)});
    AddEdges(renderer->transform(), mesh, ColorOf(renderer));
    const Outline* outline = renderer->gameObject().GetComponent<Outline>();
    if (outline && outline->isActiveAndEnabled() && outline->width() >= MinOutline) {
      // The mesh stretched so its sides stand out by the outline's width in pixels, flat, and
      // pushed behind the mesh itself.
      const float depth = camera_.WorldToScreenPoint(renderer->transform().position()).z;
      const float grow = outline->width() / std::max(PixelsPerUnit(depth), 1e-3f);
      const Vector3 scale = renderer->transform().lossyScale();
      const auto stretch = [&](float size) { return 1.0f + grow / std::max(0.5f * std::abs(size), 1e-4f); };
      const float bias = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      AddMesh(renderer->transform(), mesh, {outline->color(), {stretch(scale.x), stretch(scale.y), stretch(scale.z)}, bias, false});
    }
  }
}

void WorldDrawer::AddGradient(const Transform& transform, Color top, Color bottom) {
  // Bands of one colour each: SDL's software renderer fills those far faster than triangles
  // whose colour blends across them, and at this many bands the steps do not show.
  const float tall = std::abs(camera_.WorldToScreenPoint(transform.TransformPoint({0, 0.5f, 0})).y -
                              camera_.WorldToScreenPoint(transform.TransformPoint({0, -0.5f, 0})).y);
  const int bands = std::clamp(static_cast<int>(tall / GradientBandPixels), 1, GradientBands);
  for (int band = 0; band < bands; ++band) {
    const float from = static_cast<float>(band) / bands, to = static_cast<float>(band + 1) / bands;
    Vector3 corners[4];
    for (int i = 0; i < 4; ++i)
      corners[i] = camera_.WorldToScreenPoint(
          transform.TransformPoint({(i == 1 || i == 2) ? 0.5f : -0.5f, (i >= 2 ? to : from) - 0.5f, 0.0f}));
    if (!std::all_of(std::begin(corners), std::end(corners), [&](Vector3 p) { return Visible(p); })) continue;
    const float t = (from + to) / 2.0f;
    const Color color{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                      bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
    list_.AddQuad(Flat(corners[0]), Flat(corners[1]), Flat(corners[2]), Flat(corners[3]), color,
                  (corners[0].z + corners[1].z + corners[2].z + corners[3].z) / 4.0f);
  }
}

void WorldDrawer::AddEdges(const Transform& transform, const PrimitiveMesh& mesh, Color color) {
  if (mesh.faces().empty()) return;
  const Vector3 centre = transform.position();
  const float width = std::max(1.0f, camera_.pixelHeight() * EdgeWidth);
  for (const std::array<Vector3, 4>& local : mesh.faces()) {
    Vector3 world[4], screen[4];
    for (int i = 0; i < 4; ++i) world[i] = transform.TransformPoint(local[i]);
    Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]);
    const Vector3 middle = (world[0] + world[2]) / 2.0f;
    if (Vector3::Dot(normal, middle - centre) < 0.0f) normal = -normal;
    const Vector3 view = camera_.orthographic() ? cameraForward_ : middle - cameraPosition_;
    if (Vector3::Dot(normal, view) >= 0.0f) continue;
    const Color edge = Shaded(color, EdgeShade * Light(normal.normalized()));
    for (int i = 0; i < 4; ++i) screen[i] = camera_.WorldToScreenPoint(world[i]);
    if (!std::all_of(std::begin(screen), std::end(screen), [&](Vector3 p) { return Visible(p); })) continue;
    for (int i = 0; i < 4; ++i) {
      const Vector3 from = screen[i], to = screen[(i + 1) % 4];
      list_.AddSegment(Flat(from), Flat(to), width, width, edge, (from.z + to.z) / 2.0f - EdgeLift);
    }
  }
}

void WorldDrawer::AddMesh(const Transform& transform, const PrimitiveMesh& mesh, const Look& look) {
  // The placement read once for all corners (as the transform places them, short of the skew a
  // non-uniform scale under a turned parent would give).
  const Vector3 centre = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = Vector3::Scale(transform.lossyScale(), look.stretch);
  const auto place = [&](Vector3 local) { return centre + rotation * Vector3::Scale(local, scale); };
  for (const PrimitiveMesh::Triangle& local : mesh.triangles())
    AddFace(place(local[0]), place(local[1]), place(local[2]), centre, mesh.doubleSided(), look);
}

void WorldDrawer::AddFace(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, bool doubleSided, const Look& look) {
  Vector3 normal = Vector3::Cross(b - a, c - a);
  if (normal.sqrMagnitude() <= 1e-12f) return;
  normal = normal.normalized();
  const Vector3 middle = (a + b + c) / 3.0f;
  if (Vector3::Dot(normal, middle - inside) < 0.0f) normal = -normal;
  const Vector3 view = camera_.orthographic() ? cameraForward_ : middle - cameraPosition_;
  if (Vector3::Dot(normal, view) > 0.0f) {
    if (!doubleSided) return;
    normal = -normal;
  }
  const Vector3 sa = camera_.WorldToScreenPoint(a), sb = camera_.WorldToScreenPoint(b), sc = camera_.WorldToScreenPoint(c);
  if (!Visible(sa) || !Visible(sb) || !Visible(sc)) return;
  const float light = look.shaded ? Light(normal) : 1.0f;
  list_.AddTriangle(Flat(sa), Flat(sb), Flat(sc), Shaded(look.color, light), (sa.z + sb.z + sc.z) / 3.0f + look.depthBias);
}

void WorldDrawer::AddFigures() {
  for (const SkinnedMeshRenderer* renderer : FindObjectsOfType<SkinnedMeshRenderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const std::vector<SkinnedMeshRenderer::Limb>& limbs = renderer->limbs();
    if (limbs.empty()) continue;
    const std::vector<Material*>& materials = renderer->sharedMaterials();
    const Vector3 lossy = renderer->transform().lossyScale();
    const float scale = std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)});
    const Outline* outline = renderer->gameObject().GetComponent<Outline>();
    const bool outlined = outline && outline->isActiveAndEnabled() && outline->width() >= MinOutline;
    const float grow =
        outlined ? outline->width() / std::max(PixelsPerUnit(camera_.WorldToScreenPoint(renderer->transform().position()).z), 1e-3f)
                 : 0.0f;
    for (const SkinnedMeshRenderer::Limb& limb : limbs) {
      if (!limb.from || (!limb.shape->to.empty() && !limb.to)) continue;
      const Material* material =
          materials.empty() ? nullptr : materials[std::min<std::size_t>(std::max(limb.shape->material, 0), materials.size() - 1)];
      const Color base = material ? material->color() : Color::white();
      const Color tint = limb.shape->tint;
      AddLimb(limb, scale, 0.0f, {{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a}});
      if (outlined) AddLimb(limb, scale, grow, {outline->color(), Vector3::one(), FigureOutlineBias, false});
    }
  }
}

void WorldDrawer::AddLimb(const SkinnedMeshRenderer::Limb& limb, float scale, float grow, const Look& look) {
  const FigureLimb& shape = *limb.shape;
  const Transform& bone = *limb.from;
  const Vector3 start = bone.position();
  const Vector3 end = limb.to ? limb.to->position() : bone.TransformPoint(shape.end);
  const float length = Vector3::Distance(start, end);
  const Vector3 along = length > 1e-5f ? (end - start) / length : bone.up();
  // Across the limb: the bone's right, or its forward when the limb runs along its right.
  Vector3 side = bone.right() - along * Vector3::Dot(bone.right(), along);
  if (side.sqrMagnitude() < 1e-6f) side = bone.forward() - along * Vector3::Dot(bone.forward(), along);
  side = side.normalized();
  const Vector3 depthAxis = Vector3::Cross(along, side);
  const float radius = shape.radius * scale + grow;
  const float depth = (shape.depth > 0.0f ? shape.depth * scale : shape.radius * scale) + grow;
  const Vector3 middle = (start + end) / 2.0f;
  if (shape.shape == FigureShape::Box) {
    const Vector3 from = start - along * grow, to = end + along * grow;
    const auto corner = [&](int i) {
      return ((i & 4) ? to : from) + side * ((i & 1) ? radius : -radius) + depthAxis * ((i & 2) ? depth : -depth);
    };
    // The faces as corner numbers: bit 0 is the side, bit 1 the depth, bit 2 the end.
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& face : Faces) {
      AddFace(corner(face[0]), corner(face[1]), corner(face[2]), middle, false, look);
      AddFace(corner(face[0]), corner(face[2]), corner(face[3]), middle, false, look);
    }
    return;
  }
  // A capsule: rings from the pole behind `start` to the pole beyond `end`.
  std::array<std::array<float, 2>, 2 * (LimbRings + 1)> rings;  // (distance along, radius)
  for (int i = 0; i <= LimbRings; ++i) {
    const float angle = static_cast<float>(i) / LimbRings * std::numbers::pi_v<float> / 2.0f;
    rings[i] = {-radius * std::cos(angle), radius * std::sin(angle)};
    rings[rings.size() - 1 - i] = {length + radius * std::cos(angle), radius * std::sin(angle)};
  }
  std::array<Vector3, LimbSegments + 1> around;
  for (int s = 0; s <= LimbSegments; ++s) {
    const float angle = static_cast<float>(s) / LimbSegments * 2.0f * std::numbers::pi_v<float>;
    around[s] = side * std::cos(angle) + depthAxis * (std::sin(angle) * depth / std::max(radius, 1e-5f));
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const Vector3 axisA = start + along * rings[r][0], axisB = start + along * rings[r + 1][0];
    const Vector3 inside = start + along * std::clamp((rings[r][0] + rings[r + 1][0]) / 2.0f, 0.0f, length);
    for (int s = 0; s < LimbSegments; ++s) {
      const Vector3 a = axisA + around[s] * rings[r][1], b = axisA + around[s + 1] * rings[r][1];
      const Vector3 c = axisB + around[s + 1] * rings[r + 1][1], d = axisB + around[s] * rings[r + 1][1];
      if (rings[r][1] > 0.0f) AddFace(a, b, c, inside, false, look);
      if (rings[r + 1][1] > 0.0f) AddFace(a, c, d, inside, false, look);
    }
  }
}

template <class Width, class Tint>
void WorldDrawer::AddStrip(const std::vector<Vector3>& points, Width&& widthAt, Tint&& colorAt) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 from = camera_.WorldToScreenPoint(points[i]), to = camera_.WorldToScreenPoint(points[i + 1]);
    if (!Visible(from) || !Visible(to)) continue;
    list_.AddSegment(Flat(from), Flat(to), widthAt(i) * PixelsPerUnit(from.z), widthAt(i + 1) * PixelsPerUnit(to.z),
                     colorAt(i), (from.z + to.z) / 2.0f);
  }
}

void WorldDrawer::AddLines() {
  for (const LineRenderer* line : FindObjectsOfType<LineRenderer>()) {
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    std::vector<Vector3> points = line->positions();
    if (!line->useWorldSpace())
      for (Vector3& point : points) point = line->transform().TransformPoint(point);
    const float last = static_cast<float>(points.size() - 1);
    const Color color = ColorOf(line);
    AddStrip(
        points,
        [&](std::size_t i) { return line->startWidth() + (line->endWidth() - line->startWidth()) * (i / last); },
        [&](std::size_t) { return color; });
  }
}

void WorldDrawer::AddTrails() {
  Runtime::Current().GetSystem<EffectsSystem>().trails().ForEachActive([&](const TrailRenderer& trail) {
    const std::vector<TrailRenderer::Point>& samples = trail.points();
    if (samples.size() < 2 || trail.time() <= 0.0f) return;
    std::vector<Vector3> points;
    for (const TrailRenderer::Point& sample : samples) points.push_back(sample.position);
    const Color color = ColorOf(&trail);
    const auto freshness = [&](std::size_t i) { return std::clamp(1.0f - samples[i].age / trail.time(), 0.0f, 1.0f); };
    AddStrip(points, [&](std::size_t i) { return TrailWidth * freshness(i); },
             [&](std::size_t i) { return color.WithAlpha(color.a * freshness(i)); });
  });
}

void WorldDrawer::AddParticles() {
  Runtime::Current().GetSystem<EffectsSystem>().particleSystems().ForEachActive([&](const ParticleSystem& system) {
    const Color color = ColorOf(system.gameObject().GetComponent<Renderer>());
    for (const Particle& particle : system.particles()) {
      const Vector3 centre = camera_.WorldToScreenPoint(particle.position);
      if (!Visible(centre)) continue;
      const float radius = particle.size * PixelsPerUnit(centre.z) / 2.0f;
      std::vector<Vector2> outline;
      for (int i = 0; i <= SpriteCorners; ++i) {
        const float angle = static_cast<float>(i) / SpriteCorners * 2.0f * std::numbers::pi_v<float>;
        outline.push_back(Flat(centre) + Vector2{std::cos(angle), std::sin(angle)} * radius);
      }
      const float life = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
      list_.AddFan(Flat(centre), outline, color.WithAlpha(color.a * std::clamp(life, 0.0f, 1.0f)), centre.z);
    }
  });
}

void WorldDrawer::AddWorldCanvases() {
  for (const Image* image : FindObjectsOfType<Image>()) {
    const Canvas* canvas = image->canvas();
    if (!image->isActiveAndEnabled() || !canvas || canvas->renderMode != RenderMode::WorldSpace) continue;
    const Rect rect = image->rectTransform().GetWorldRect();
    const float z = canvas->transform().position().z;
    const Vector3 corners[4] = {camera_.WorldToScreenPoint({rect.xMin(), rect.yMin(), z}),
                                camera_.WorldToScreenPoint({rect.xMax(), rect.yMin(), z}),
                                camera_.WorldToScreenPoint({rect.xMax(), rect.yMax(), z}),
                                camera_.WorldToScreenPoint({rect.xMin(), rect.yMax(), z})};
    if (!std::all_of(std::begin(corners), std::end(corners), [&](Vector3 p) { return Visible(p); })) continue;
    // The filled part along x, the way bars over characters fill.
    const float fill = image->type == ImageType::Filled ? image->fillAmount() : 1.0f;
    const Vector3 right = corners[0] + (corners[1] - corners[0]) * fill;
    const Vector3 rightTop = corners[3] + (corners[2] - corners[3]) * fill;
    // A hair nearer than the canvas plane, so bars stay over the meshes they sit on.
    list_.AddQuad(Flat(corners[0]), Flat(right), Flat(rightTop), Flat(corners[3]), image->color, corners[0].z - 0.01f);
  }
}

}  // namespace Engine
