/*
 * Turns the scene's renderers into screen-space triangles for one camera. The constructor copies
 * the camera's placement and lens, so a drawer holds for one view only; the Add methods then walk
 * the renderers of their kind, carry points through ToScreen and hand shapes to the shared raster.
 * Solids go through AddFace, which culls and lights each triangle, while lines and trails share
 * AddStrip. Meshes with a sprite picture gather in `pictures_` instead, so `pictures()` is
 * complete only after AddMeshes. The raster's Begin has to run before any of this, since it
 * empties the triangle lists and sets the height used to flip y.
 */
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
#include "engine/math/mathf.h"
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
// The light a face gets when turned away from the light; Light() adds the other 0.55 in proportion
// to how squarely the face meets it, so results run from 0.45 to 1.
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
// A screen point `bias` farther away.
Vector3 Pushed(Vector3 point, float bias) { return {point.x, point.y, point.z + bias}; }
// How much of the light a face of that (unit) normal gets.
float Light(Vector3 normal) { return Ambient + (1.0f - Ambient) * std::max(0.0f, Vector3::Dot(normal, LightDirection)); }

}  // namespace

// Everything read from the camera is a copy, so later camera changes do not show, while the raster
// is held by reference and must outlive the drawer. `halfHeight_` has two meanings: a fixed size
// in world units when orthographic, otherwise the tangent of half the field of view, which still
// has to be multiplied by a depth.
WorldDrawer::WorldDrawer(const Camera& camera, WorldRaster& list)
    : list_(list),
      cameraPosition_(camera.transform().position()),
      cameraForward_(camera.transform().forward()),
      cameraRight_(camera.transform().right()),
      cameraUp_(camera.transform().up()),
      width_(static_cast<float>(camera.pixelWidth())),
      height_(static_cast<float>(camera.pixelHeight())),
      orthographic_(camera.orthographic()),
      halfHeight_(camera.orthographic() ? camera.orthographicSize() : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad)),
      near_(camera.nearClipPlane()),
      far_(camera.farClipPlane()) {}

// Perspective divides by the view's half extent at the point's own depth. With a 90 degree field
// of view the tangent is 1, so at depth 10 a point 10 units above the axis gives (1 + 1) * 0.5 *
// height, the top edge of the screen.
Vector3 WorldDrawer::ToScreen(Vector3 world) const {
  // The camera's own projection (Camera::WorldToScreenPoint), with its placement read once.
  const Vector3 offset = world - cameraPosition_;
  const Vector3 local{Vector3::Dot(offset, cameraRight_), Vector3::Dot(offset, cameraUp_), Vector3::Dot(offset, cameraForward_)};
  float depth = local.z;
  // Keeps the division below finite for a point level with the camera, preserving its sign. The
  // returned z is still the true depth, so Visible judges the real value.
  if (!orthographic_ && std::fabs(depth) < 1e-6f) depth = depth < 0.0f ? -1e-6f : 1e-6f;
  const float halfHeight = orthographic_ ? halfHeight_ : depth * halfHeight_;
  const float halfWidth = halfHeight * (height_ > 0.0f ? width_ / height_ : 0.0f);
  return {(local.x / halfWidth + 1.0f) * 0.5f * width_, (local.y / halfHeight + 1.0f) * 0.5f * height_, local.z};
}

Color WorldDrawer::ColorOf(const Renderer* renderer) {
  const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
  return material ? material->color() : Color::white();
}

// Depth is held at the near plane or beyond, so a point at or behind the camera gives no negative
// or endless scale. An orthographic half height of 5 on a 1080 pixel screen gives 1080 / 10 = 108
// pixels per unit at any depth.
float WorldDrawer::PixelsPerUnit(float depth) const {
  const float halfHeight = orthographic_ ? halfHeight_ : std::max(depth, near_) * halfHeight_;
  return halfHeight > 0.0f ? height_ / (2.0f * halfHeight) : 0.0f;
}

// Only depth is tested, both planes included. Points off the sides still pass, because the raster
// limits its rows and columns to the picture.
bool WorldDrawer::Visible(Vector3 screenPoint) const { return screenPoint.z >= near_ && screenPoint.z <= far_; }

// Each mesh takes the first case that fits: gradient, sprite picture, then lit solid. The first
// two end with `continue`, so they get neither edges nor an outline.
void WorldDrawer::AddMeshes() {
  for (const MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const MeshFilter* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter) continue;
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(filter->mesh());
    const std::vector<Material*>& materials = renderer->sharedMaterials();
    // Both materials must be present, since their colours are read without a further check. A quad
    // with one of them missing is handled as an ordinary mesh.
    if (filter->mesh() == PrimitiveType::Quad && materials.size() >= 2 && materials[0] && materials[1]) {
      AddGradient(renderer->transform(), materials[0]->color(), materials[1]->color());
      continue;
    }
    // A texture name for which no sprite shape is found falls through to the plain mesh below.
    if (const Material* material = renderer->sharedMaterial(); material && !material->mainTexture().empty())
      if (const SpriteShape* sprite = SpriteShape::Find(material->mainTexture())) {
        AddPicture(renderer->transform(), *sprite, material->color());
        continue;
      }
    AddMesh(renderer->transform(), mesh, {ColorOf(renderer)});
    AddEdges(renderer->transform(), mesh, ColorOf(renderer));
    const Outline* outline = renderer->gameObject().GetComponent<Outline>();
    if (outline && outline->isActiveAndEnabled() && outline->width() >= MinOutline) {
      // The mesh stretched so its sides stand out by the outline's width in pixels, flat, and
      // pushed behind the mesh itself.
      const float depth = ToScreen(renderer->transform().position()).z;
      // Outline width is in pixels, so it is turned into world units at the depth of the mesh's
      // centre. The lower limit prevents a division by zero when the scale comes out as 0.
      const float grow = outline->width() / std::max(PixelsPerUnit(depth), 1e-3f);
      const Vector3 scale = renderer->transform().lossyScale();
      // Takes the mesh as one unit across in its own space, so half its size is the distance from
      // centre to side. With scale 2 and grow 0.1 the factor is 1 + 0.1 / 1 = 1.1, moving the side
      // from 1 to 1.1; the limit covers a flat axis of scale 0.
      const auto stretch = [&](float size) { return 1.0f + grow / std::max(0.5f * std::abs(size), 1e-4f); };
      // The push grows with the largest scale, so a large mesh's rim does not come through its own
      // front. It alters depth only, not the rim's size on screen.
      const float bias = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
      AddMesh(renderer->transform(), mesh, {outline->color(), {stretch(scale.x), stretch(scale.y), stretch(scale.z)}, bias, false});
    }
  }
}

// Keeps the upright rectangle around the four projected corners, so a turned quad yields its
// bounding box. One corner outside the depth range drops the whole picture.
void WorldDrawer::AddPicture(const Transform& transform, const SpriteShape& sprite, Color tint) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, depth = 0.0f;
  for (const float x : {-0.5f, 0.5f})
    for (const float y : {-0.5f, 0.5f}) {
      const Vector3 corner = ToScreen(transform.TransformPoint({x, y, 0.0f}));
      if (!Visible(corner)) return;
      x0 = std::min(x0, corner.x), x1 = std::max(x1, corner.x), y0 = std::min(y0, corner.y), y1 = std::max(y1, corner.y);
      depth += corner.z / 4.0f;
    }
  // Only the address of the sprite shape is stored, so the shape must stay alive as long as the
  // picture is used.
  pictures_.push_back({&sprite, Rect(x0, y0, x1 - x0, y1 - y0), tint, depth});
}

// Sorts a copy, leaving the collected order alone. The sort is stable, so pictures at equal depth
// stay in the order they were added.
std::vector<WorldDrawer::Picture> WorldDrawer::pictures() const {
  std::vector<Picture> sorted = pictures_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Picture& a, const Picture& b) { return a.depth > b.depth; });
  return sorted;
}

void WorldDrawer::AddGradient(const Transform& transform, Color top, Color bottom) {
  // Bands of one colour each: SDL's software renderer fills those far faster than triangles
  // whose colour blends across them, and at this many bands the steps do not show.
  const float tall = std::abs(ToScreen(transform.TransformPoint({0, 0.5f, 0})).y -
                              ToScreen(transform.TransformPoint({0, -0.5f, 0})).y);
  // A quad 200 pixels tall gets 200 / 8 = 25 bands, one 1080 tall would get 135 and is held at 48,
  // and one under 8 pixels still gets a single band.
  const int bands = std::clamp(static_cast<int>(tall / GradientBandPixels), 1, GradientBands);
  for (int band = 0; band < bands; ++band) {
    // One band's `to` is the same fraction as the next band's `from`, so neighbours meet on the
    // same edge without a gap.
    const float from = static_cast<float>(band) / bands, to = static_cast<float>(band + 1) / bands;
    Vector3 corners[4];
    // Corners run around the band: left and right at `from`, then right and left at `to`. AddQuad
    // gets them in this order.
    for (int i = 0; i < 4; ++i)
      corners[i] = ToScreen(
          transform.TransformPoint({(i == 1 || i == 2) ? 0.5f : -0.5f, (i >= 2 ? to : from) - 0.5f, 0.0f}));
    // Tested band by band, so a tall quad that reaches past a clip plane loses only the bands
    // concerned.
    if (!std::all_of(std::begin(corners), std::end(corners), [&](Vector3 p) { return Visible(p); })) continue;
    // The colour is taken at the band's middle. Four bands use t = 0.125, 0.375, 0.625 and 0.875,
    // and a single band gets the even mix of both colours.
    const float t = (from + to) / 2.0f;
    const Color color{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                      bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t};
    list_.AddQuad(corners[0], corners[1], corners[2], corners[3], color);
  }
}

void WorldDrawer::AddEdges(const Transform& transform, const PrimitiveMesh& mesh, Color color) {
  // Edges are drawn only for meshes that list four-cornered faces.
  if (mesh.faces().empty()) return;
  const Vector3 centre = transform.position();
  // A 1080 pixel high screen gives 3.375 pixels; below 320 the one-pixel minimum applies.
  const float width = std::max(1.0f, height_ * EdgeWidth);
  for (const std::array<Vector3, 4>& local : mesh.faces()) {
    Vector3 world[4], screen[4];
    for (int i = 0; i < 4; ++i) world[i] = transform.TransformPoint(local[i]);
    Vector3 normal = Vector3::Cross(world[1] - world[0], world[2] - world[0]);
    const Vector3 middle = (world[0] + world[2]) / 2.0f;
    // The corner order of a face is not relied on: the normal is flipped whenever it points
    // towards the block's centre.
    if (Vector3::Dot(normal, middle - centre) < 0.0f) normal = -normal;
    // In perspective the view direction differs from face to face; an orthographic camera looks
    // along the same direction at all of them.
    const Vector3 view = orthographic_ ? cameraForward_ : middle - cameraPosition_;
    if (Vector3::Dot(normal, view) >= 0.0f) continue;
    const Color edge = Shaded(color, EdgeShade * Light(normal.normalized()));
    for (int i = 0; i < 4; ++i) screen[i] = ToScreen(world[i]);
    if (!std::all_of(std::begin(screen), std::end(screen), [&](Vector3 p) { return Visible(p); })) continue;
    for (int i = 0; i < 4; ++i) {
      // The segments are moved slightly nearer, or they would compete with the face in the depth
      // test. The `% 4` joins the last corner back to the first.
      list_.AddSegment(Pushed(screen[i], -EdgeLift), Pushed(screen[(i + 1) % 4], -EdgeLift), width, width, edge);
    }
  }
}

void WorldDrawer::AddMesh(const Transform& transform, const PrimitiveMesh& mesh, const Look& look) {
  // The placement read once for all corners (as the transform places them, short of the skew a
  // non-uniform scale under a turned parent would give).
  const Vector3 centre = transform.position();
  const Quaternion rotation = transform.rotation();
  const Vector3 scale = Vector3::Scale(transform.lossyScale(), look.stretch);
  // Scale first, then rotation, then position; another order would shear or displace the mesh. The
  // stretch is already part of `scale`, so an outline grows about the mesh's own centre.
  const auto place = [&](Vector3 local) { return centre + rotation * Vector3::Scale(local, scale); };
  for (const PrimitiveMesh::Triangle& local : mesh.triangles())
    AddFace(place(local[0]), place(local[1]), place(local[2]), centre, mesh.doubleSided(), look);
}

void WorldDrawer::AddFace(Vector3 a, Vector3 b, Vector3 c, Vector3 inside, bool doubleSided, const Look& look) {
  Vector3 normal = Vector3::Cross(b - a, c - a);
  // A triangle with next to no area has no usable normal, and normalizing it would give a
  // meaningless direction.
  if (normal.sqrMagnitude() <= 1e-12f) return;
  normal = normal.normalized();
  const Vector3 middle = (a + b + c) / 3.0f;
  // Makes the normal point outwards whatever the corner order. This holds only while `inside`
  // really lies within a convex shape.
  if (Vector3::Dot(normal, middle - inside) < 0.0f) normal = -normal;
  const Vector3 view = orthographic_ ? cameraForward_ : middle - cameraPosition_;
  if (Vector3::Dot(normal, view) > 0.0f) {
    if (!doubleSided) return;
    // Seen from behind, a double-sided face is lit by the normal of the side that is in view.
    normal = -normal;
  }
  const Vector3 sa = ToScreen(a), sb = ToScreen(b), sc = ToScreen(c);
  // Triangles are not cut at the near or far plane: one corner out of range leaves out the whole
  // triangle.
  if (!Visible(sa) || !Visible(sb) || !Visible(sc)) return;
  const float light = look.shaded ? Light(normal) : 1.0f;
  // The bias comes after projection and the visibility test, so it changes only which surface wins
  // a pixel, neither the position nor the culling.
  list_.AddTriangle(Pushed(sa, look.depthBias), Pushed(sb, look.depthBias), Pushed(sc, look.depthBias), Shaded(look.color, light));
}

// Each limb is drawn as a solid of its own, and an outlined figure gets a second, thicker and flat
// one set farther back. Limbs in front therefore cover the rims of those behind them where the
// depth gap is under the bias.
void WorldDrawer::AddFigures() {
  for (const SkinnedMeshRenderer* renderer : FindObjectsOfType<SkinnedMeshRenderer>()) {
    if (!renderer->isActiveAndEnabled()) continue;
    const std::vector<SkinnedMeshRenderer::Limb>& limbs = renderer->limbs();
    if (limbs.empty()) continue;
    const std::vector<Material*>& materials = renderer->sharedMaterials();
    const Vector3 lossy = renderer->transform().lossyScale();
    // Limbs have one thickness scale, so an unevenly scaled figure uses its largest axis.
    const float scale = std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)});
    const Outline* outline = renderer->gameObject().GetComponent<Outline>();
    const bool outlined = outline && outline->isActiveAndEnabled() && outline->width() >= MinOutline;
    const float grow =
        outlined ? outline->width() / std::max(PixelsPerUnit(ToScreen(renderer->transform().position()).z), 1e-3f)
                 : 0.0f;
    Turn turn{renderer->transform().position(), Quaternion::identity()};
    if (const Transform* model = renderer->turnWith()) {
      const Quaternion parent = model->parent() ? model->parent()->rotation() : Quaternion::identity();
      // Expresses the model's local rotation in world axes: undo the parent's rotation, apply the
      // local one, then put the parent's back. Without a parent this is simply the local rotation.
      turn.rotation = parent * model->localRotation() * Quaternion::Inverse(parent);
    }
    for (const SkinnedMeshRenderer::Limb& limb : limbs) {
      // Skips a limb with no starting bone, and one whose shape names an end bone that is not
      // there. A shape naming none is allowed and uses its own end point.
      if (!limb.from || (!limb.shape->to.empty() && !limb.to)) continue;
      // The index is held within the list: with two materials, -1 picks the first and 5 the
      // second. A null entry ends up white below.
      const Material* material =
          materials.empty() ? nullptr : materials[std::min<std::size_t>(std::max(limb.shape->material, 0), materials.size() - 1)];
      const Color base = material ? material->color() : Color::white();
      const Color tint = limb.shape->tint;
      AddLimb(limb, turn, scale, 0.0f, {{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a}});
      // AddLimb does not read the stretch, so one() merely fills its place; the extra thickness
      // comes through `grow`.
      if (outlined) AddLimb(limb, turn, scale, grow, {outline->color(), Vector3::one(), FigureOutlineBias, false});
    }
  }
}

// Builds the limb on three perpendicular axes: `along` from start to end, `side` and `depthAxis`
// across it. Turning happens on the world points, so the bones themselves are not changed.
void WorldDrawer::AddLimb(const SkinnedMeshRenderer::Limb& limb, const Turn& turn, float scale, float grow, const Look& look) {
  const FigureLimb& shape = *limb.shape;
  const Transform& bone = *limb.from;
  const auto turned = [&](Vector3 point) { return turn.pivot + turn.rotation * (point - turn.pivot); };
  const Vector3 start = turned(bone.position());
  const Vector3 end = turned(limb.to ? limb.to->position() : bone.TransformPoint(shape.end));
  const Vector3 right = turn.rotation * bone.right(), forward = turn.rotation * bone.forward();
  const float length = Vector3::Distance(start, end);
  // When both ends coincide there is no direction to take, so the bone's up stands in and a
  // capsule becomes a ball.
  const Vector3 along = length > 1e-5f ? (end - start) / length : turn.rotation * bone.up();
  // Across the limb: the bone's right, or its forward when the limb runs along its right.
  Vector3 side = right - along * Vector3::Dot(right, along);
  if (side.sqrMagnitude() < 1e-6f) side = forward - along * Vector3::Dot(forward, along);
  side = side.normalized();
  const Vector3 depthAxis = Vector3::Cross(along, side);
  const float radius = shape.radius * scale + grow;
  // A shape depth of 0 means as deep as it is wide. `grow` is added after scaling because it is
  // already in world units.
  const float depth = (shape.depth > 0.0f ? shape.depth * scale : shape.radius * scale) + grow;
  const Vector3 middle = (start + end) / 2.0f;
  if (shape.shape == FigureShape::Box) {
    // A box has no round caps, so its ends must be moved out as well for the rim to show there.
    const Vector3 from = start - along * grow, to = end + along * grow;
    const auto corner = [&](int i) {
      return ((i & 4) ? to : from) + side * ((i & 1) ? radius : -radius) + depthAxis * ((i & 2) ? depth : -depth);
    };
    // The faces as corner numbers: bit 0 is the side, bit 1 the depth, bit 2 the end.
    static constexpr int Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    // Each face is split along the diagonal from its first to its third corner. Winding does not
    // matter, since AddFace turns the normals away from `middle`.
    for (const auto& face : Faces) {
      AddFace(corner(face[0]), corner(face[1]), corner(face[2]), middle, false, look);
      AddFace(corner(face[0]), corner(face[2]), corner(face[3]), middle, false, look);
    }
    return;
  }
  // A capsule: rings from the pole behind `start` to the pole beyond `end`.
  std::array<std::array<float, 2>, 2 * (LimbRings + 1)> rings;  // (distance along, radius)
  // Fills both caps at once, from the poles inwards. With two rings the angles are 0, 45 and 90
  // degrees, so for radius r and length L the distances are about -r, -0.71r, 0, L, L + 0.71r and
  // L + r, the poles having radius 0.
  for (int i = 0; i <= LimbRings; ++i) {
    const float angle = static_cast<float>(i) / LimbRings * std::numbers::pi_v<float> / 2.0f;
    rings[i] = {-radius * std::cos(angle), radius * std::sin(angle)};
    rings[rings.size() - 1 - i] = {length + radius * std::cos(angle), radius * std::sin(angle)};
  }
  std::array<Vector3, LimbSegments + 1> around;
  for (int s = 0; s <= LimbSegments; ++s) {
    const float angle = static_cast<float>(s) / LimbSegments * 2.0f * std::numbers::pi_v<float>;
    // The depth part is divided by the radius because each ring multiplies by its own radius
    // later. With radius 0.2 and depth 0.1 the factor is 0.5, and 0.5 * 0.2 gives back 0.1.
    around[s] = side * std::cos(angle) + depthAxis * (std::sin(angle) * depth / std::max(radius, 1e-5f));
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const Vector3 axisA = start + along * rings[r][0], axisB = start + along * rings[r + 1][0];
    // The reference point lies on the limb's axis beside this band and is held between its ends,
    // so a cap is judged from its own centre.
    const Vector3 inside = start + along * std::clamp((rings[r][0] + rings[r + 1][0]) / 2.0f, 0.0f, length);
    for (int s = 0; s < LimbSegments; ++s) {
      const Vector3 a = axisA + around[s] * rings[r][1], b = axisA + around[s + 1] * rings[r][1];
      const Vector3 c = axisB + around[s + 1] * rings[r + 1][1], d = axisB + around[s] * rings[r + 1][1];
      // At a pole two corners of the four coincide, so only one of the two triangles has any area.
      if (rings[r][1] > 0.0f) AddFace(a, b, c, inside, false, look);
      if (rings[r + 1][1] > 0.0f) AddFace(a, c, d, inside, false, look);
    }
  }
}

// Each segment is separate: it tapers between the widths at its two points, each scaled at its own
// depth, and takes the colour of its first point. Fewer than two points give nothing, and a
// segment with an end out of range is left out alone.
template <class Width, class Tint>
void WorldDrawer::AddStrip(const std::vector<Vector3>& points, Width&& widthAt, Tint&& colorAt) {
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector3 from = ToScreen(points[i]), to = ToScreen(points[i + 1]);
    if (!Visible(from) || !Visible(to)) continue;
    list_.AddSegment(from, to, widthAt(i) * PixelsPerUnit(from.z), widthAt(i + 1) * PixelsPerUnit(to.z), colorAt(i));
  }
}

void WorldDrawer::AddLines() {
  for (const LineRenderer* line : FindObjectsOfType<LineRenderer>()) {
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    // A copy, since local points are moved into world space in place.
    std::vector<Vector3> points = line->positions();
    if (!line->useWorldSpace())
      for (Vector3& point : points) point = line->transform().TransformPoint(point);
    // At least 1 after the count check above, so the division is sound. With five points and
    // widths from 0.4 to 0.2, point 1 is 0.4 - 0.2 * 0.25 = 0.35 wide.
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
    // Also keeps the trail's time from being a zero divisor in `freshness`.
    if (samples.size() < 2 || trail.time() <= 0.0f) return;
    std::vector<Vector3> points;
    for (const TrailRenderer::Point& sample : samples) points.push_back(sample.position);
    const Color color = ColorOf(&trail);
    // Runs from 1 for a new point to 0 at the trail's full time. At half that age a point is 0.125
    // units wide and has half the alpha.
    const auto freshness = [&](std::size_t i) { return std::clamp(1.0f - samples[i].age / trail.time(), 0.0f, 1.0f); };
    AddStrip(points, [&](std::size_t i) { return TrailWidth * freshness(i); },
             [&](std::size_t i) { return color.WithAlpha(color.a * freshness(i)); });
  });
}

void WorldDrawer::AddParticles() {
  Runtime::Current().GetSystem<EffectsSystem>().particleSystems().ForEachActive([&](const ParticleSystem& system) {
    const Color color = ColorOf(system.gameObject().GetComponent<Renderer>());
    for (const Particle& particle : system.particles()) {
      const Vector3 centre = ToScreen(particle.position);
      if (!Visible(centre)) continue;
      // A particle's size is its diameter: size 0.5 at 108 pixels per unit gives a radius of 27
      // pixels.
      const float radius = particle.size * PixelsPerUnit(centre.z) / 2.0f;
      std::vector<Vector3> outline;
      // Eleven points for ten corners: the last repeats the first, which closes the fan. They all
      // keep the centre's depth, so the disc faces the screen.
      for (int i = 0; i <= SpriteCorners; ++i) {
        const float angle = static_cast<float>(i) / SpriteCorners * 2.0f * std::numbers::pi_v<float>;
        outline.push_back(centre + Vector3{std::cos(angle), std::sin(angle), 0.0f} * radius);
      }
      // Particles fade evenly with age. One without a positive lifetime gets alpha 0, which
      // AddTriangle leaves out.
      const float life = particle.lifetime > 0.0f ? 1.0f - particle.age / particle.lifetime : 0.0f;
      list_.AddFan(centre, outline, color.WithAlpha(color.a * std::clamp(life, 0.0f, 1.0f)));
    }
  });
}

void WorldDrawer::AddWorldCanvases() {
  for (const Image* image : FindObjectsOfType<Image>()) {
    const Canvas* canvas = image->canvas();
    if (!image->isActiveAndEnabled() || !canvas || canvas->renderMode != RenderMode::WorldSpace) continue;
    const Rect rect = image->rectTransform().GetWorldRect();
    // All four corners share the canvas's z, so the image is placed as an upright rectangle in
    // world x and y.
    const float z = canvas->transform().position().z;
    const Vector3 corners[4] = {ToScreen({rect.xMin(), rect.yMin(), z}),
                                ToScreen({rect.xMax(), rect.yMin(), z}),
                                ToScreen({rect.xMax(), rect.yMax(), z}),
                                ToScreen({rect.xMin(), rect.yMax(), z})};
    if (!std::all_of(std::begin(corners), std::end(corners), [&](Vector3 p) { return Visible(p); })) continue;
    // The filled part along x, the way bars over characters fill.
    const float fill = image->type == ImageType::Filled ? image->fillAmount() : 1.0f;
    // Only the right edge moves: at a fill of 0.25 it stands a quarter of the way from the left
    // corners, which stay in place.
    const Vector3 right = corners[0] + (corners[1] - corners[0]) * fill;
    const Vector3 rightTop = corners[3] + (corners[2] - corners[3]) * fill;
    // A hair nearer than the canvas plane, so bars stay over the meshes they sit on.
    constexpr float Lift = -0.01f;
    list_.AddQuad(Pushed(corners[0], Lift), Pushed(right, Lift), Pushed(rightTop, Lift), Pushed(corners[3], Lift), image->color);
  }
}

}  // namespace Engine
