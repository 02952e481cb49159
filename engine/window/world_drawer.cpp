#include "engine/window/world_drawer.h"

#include <algorithm>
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

Color Shaded(Color color, float light) { return {color.r * light, color.g * light, color.b * light, color.a}; }
Vector2 Flat(Vector3 point) { return {point.x, point.y}; }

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
    AddMesh(renderer->transform(), mesh, {ColorOf(renderer)});
    const Outline* outline = renderer->gameObject().GetComponent<Outline>();
    if (outline && outline->isActiveAndEnabled() && outline->width() > 0.0f) {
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

void WorldDrawer::AddMesh(const Transform& transform, const PrimitiveMesh& mesh, const Look& look) {
  const Vector3 centre = transform.position();
  const auto place = [&](Vector3 local) { return transform.TransformPoint(Vector3::Scale(local, look.stretch)); };
  for (const PrimitiveMesh::Triangle& local : mesh.triangles()) {
    const Vector3 a = place(local[0]), b = place(local[1]), c = place(local[2]);
    Vector3 normal = Vector3::Cross(b - a, c - a).normalized();
    const Vector3 middle = (a + b + c) / 3.0f;
    if (Vector3::Dot(normal, middle - centre) < 0.0f) normal = -normal;
    const Vector3 view = camera_.orthographic() ? cameraForward_ : middle - cameraPosition_;
    if (Vector3::Dot(normal, view) > 0.0f) {
      if (!mesh.doubleSided()) continue;
      normal = -normal;
    }
    const Vector3 sa = camera_.WorldToScreenPoint(a), sb = camera_.WorldToScreenPoint(b),
                  sc = camera_.WorldToScreenPoint(c);
    if (!Visible(sa) || !Visible(sb) || !Visible(sc)) continue;
    const float light =
        look.shaded ? Ambient + (1.0f - Ambient) * std::max(0.0f, Vector3::Dot(normal, LightDirection)) : 1.0f;
    list_.AddTriangle(Flat(sa), Flat(sb), Flat(sc), Shaded(look.color, light),
                      (sa.z + sb.z + sc.z) / 3.0f + look.depthBias);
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
