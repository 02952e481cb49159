#include "engine/physics/world_shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/mathf.h"

namespace Engine {
namespace {

constexpr float kParallel = 1e-6f;
constexpr int kSearchIterations = 48;
// How close to the true least separation a sweep's search gets.
constexpr float kSearchPrecision = 1e-6f;
constexpr float kGolden = 0.618033988749895f;

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  const Vector3 ab = b - a;
  const float length = ab.sqrMagnitude();
  if (length <= 0.0f) return a;
  return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / length);
}

// The smallest distance between segments p1..q1 and p2..q2.
float SegmentSegmentDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
  const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
  float s = 0.0f, t = 0.0f;
  if (a <= 0.0f && e <= 0.0f) {
    // Two points.
  } else if (a <= 0.0f) {
    t = Mathf::Clamp01(f / e);
  } else {
    const float c = Vector3::Dot(d1, r);
    if (e <= 0.0f) {
      s = Mathf::Clamp01(-c / a);
    } else {
      const float b = Vector3::Dot(d1, d2);
      const float denominator = a * e - b * b;
      s = denominator > 0.0f ? Mathf::Clamp01((b * f - c * e) / denominator) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).magnitude();
}

// Minimises a convex function over [0, 1] by golden-section search. The function changes by at
// most `reach` over the whole range, so the search stops once the bracket is that fine, or once
// it is known on which side of `within` the least value lies: a value at most `within` was
// found, or none in the bracket can come that low. The result is on the same side of `within`
// as the least value found by the whole search.
template <class F>
float MinimiseConvex(F&& f, float reach, float within) {
  float lo = 0.0f, hi = 1.0f;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < kSearchIterations && (hi - lo) * reach > kSearchPrecision; ++i) {
    const float least = std::min(f1, f2);
    if (least <= within || least - (hi - lo) * reach > within + kSearchPrecision) break;
    if (f1 <= f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = f(x2);
    }
  }
  return std::min({f1, f2, f(0.0f), f(1.0f)});
}

Vector3 ToBoxLocal(const WorldShape& box, Vector3 p) { return Quaternion::Inverse(box.rotation) * (p - box.center); }

// Whether the local segment a..b meets the box of half-size e (faces included).
bool SegmentTouchesLocalBox(Vector3 a, Vector3 b, Vector3 e) {
  float lo = 0.0f, hi = 1.0f;
  const Vector3 d = b - a;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(d[axis]) < kParallel) {
      if (std::fabs(a[axis]) > e[axis]) return false;
      continue;
    }
    float t0 = (-e[axis] - a[axis]) / d[axis], t1 = (e[axis] - a[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return false;
  }
  return true;
}

float LocalBoxDistance(Vector3 p, Vector3 e) {
  const Vector3 clamped = Vector3::Max(-e, Vector3::Min(e, p));
  return (p - clamped).magnitude();
}

// The smallest distance between the local segment a..b and the box of half-size e. Between
// the points where the segment crosses the box's face planes the squared distance is one
// quadratic, so its least value on each piece is found exactly.
float SegmentLocalBoxDistance(Vector3 a, Vector3 b, Vector3 e) {
  const Vector3 d = b - a;
  float cuts[8] = {0.0f, 1.0f};
  int count = 2;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) continue;
    for (const float face : {-e[axis], e[axis]}) {
      const float t = (face - a[axis]) / d[axis];
      if (t > 0.0f && t < 1.0f) cuts[count++] = t;
    }
  }
  std::sort(cuts, cuts + count);
  float best = std::numeric_limits<float>::max();
  for (int k = 0; k + 1 < count; ++k) {
    const float lo = cuts[k], hi = cuts[k + 1], mid = (lo + hi) * 0.5f;
    // On this piece each axis is below, inside or above the box's slab throughout.
    float slope = 0.0f, curvature = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
      const float p = a[axis] + d[axis] * mid;
      if (p > e[axis] || p < -e[axis]) {
        slope += (a[axis] - (p > e[axis] ? e[axis] : -e[axis])) * d[axis];
        curvature += d[axis] * d[axis];
      }
    }
    const float t = curvature > 0.0f ? std::clamp(-slope / curvature, lo, hi) : lo;
    best = std::min(best, LocalBoxDistance(a + d * t, e));
  }
  return best;
}

float SegmentBoxDistance(const WorldShape& box, Vector3 a, Vector3 b) {
  const Vector3 la = ToBoxLocal(box, a), lb = ToBoxLocal(box, b);
  if (SegmentTouchesLocalBox(la, lb, box.halfExtents)) return 0.0f;
  return SegmentLocalBoxDistance(la, lb, box.halfExtents);
}

void BoxAxes(const WorldShape& box, Vector3 (&axes)[3]) {
  axes[0] = box.rotation * Vector3::right();
  axes[1] = box.rotation * Vector3::up();
  axes[2] = box.rotation * Vector3::forward();
}

// The separating axes of two boxes, worked out once for any offset between their centres:
// each axis as a unit direction and how far the two boxes reach along it together. For each
// axis of the first box: that axis, the second box's axis of the same index, and the first
// one's crossed with each of the second's (axes too near parallel to have a direction are not
// usable).
class BoxPairAxes {
 public:
  static constexpr int kCount = 15;

  BoxPairAxes(const WorldShape& first, const WorldShape& second) : first_(first), second_(second) {
    BoxAxes(first, a_);
    BoxAxes(second, b_);
  }
  // Works every axis out; Gap then needs no Prepare.
  void PrepareAll() {
    for (int k = 0; k < kCount; ++k) usable_[k] = Prepare(k);
    prepared_ = true;
  }
  // The gap along axis k (false when it is not usable).
  bool Gap(int k, Vector3 offset, float& gap) {
    if (!prepared_) usable_[k] = Prepare(k);
    if (!usable_[k]) return false;
    gap = GapAlong(k, offset);
    return true;
  }
  // Largest gap over the axes (all prepared), and the axis it is along (left alone when no axis
  // is usable).
  float Separation(Vector3 offset, int& widest) const {
    float best = -std::numeric_limits<float>::max();
    for (int k = 0; k < kCount; ++k) {
      if (!usable_[k]) continue;
      const float gap = GapAlong(k, offset);
      if (gap > best) {
        best = gap;
        widest = k;
      }
    }
    return best;
  }

 private:
  float GapAlong(int k, Vector3 offset) const { return std::fabs(Vector3::Dot(offset, directions_[k])) - reaches_[k]; }
  bool Prepare(int k) {
    const int i = k / 5, j = k % 5;
    const Vector3 axis = j == 0 ? a_[i] : j == 1 ? b_[i] : Vector3::Cross(a_[i], b_[j - 2]);
    const float length = axis.magnitude();
    if (length < kParallel) return false;
    const Vector3 l = axis / length;
    float reach = 0.0f;
    for (int n = 0; n < 3; ++n)
      reach += first_.halfExtents[n] * std::fabs(Vector3::Dot(a_[n], l)) +
               second_.halfExtents[n] * std::fabs(Vector3::Dot(b_[n], l));
    directions_[k] = l;
    reaches_[k] = reach;
    return true;
  }

  const WorldShape& first_;
  const WorldShape& second_;
  Vector3 a_[3];
  Vector3 b_[3];
  Vector3 directions_[kCount];
  float reaches_[kCount] = {};
  bool usable_[kCount] = {};
  bool prepared_ = false;
};

// Largest gap over the separating axes of two boxes.
float BoxBoxSeparation(const WorldShape& first, const WorldShape& second) {
  BoxPairAxes axes(first, second);
  axes.PrepareAll();
  int widest = 0;
  return axes.Separation(second.center - first.center, widest);
}

}  // namespace

WorldShape WorldShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
  WorldShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.rotation = rotation;
  s.halfExtents = Abs(halfExtents);
  s.a = s.b = center;
  return s;
}

WorldShape WorldShape::Round(Vector3 a, Vector3 b, float radius) {
  WorldShape s;
  s.kind = Kind::Round;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = std::fabs(radius);
  return s;
}

WorldShape WorldShape::Translated(Vector3 offset) const {
  WorldShape s = *this;
  s.center += offset;
  s.a += offset;
  s.b += offset;
  return s;
}

Bounds WorldShape::bounds() const {
  Bounds out;
  if (kind == Kind::Box) {
    Vector3 axes[3];
    BoxAxes(*this, axes);
    out.center = center;
    out.extents = Abs(axes[0]) * halfExtents.x + Abs(axes[1]) * halfExtents.y + Abs(axes[2]) * halfExtents.z;
  } else {
    const Vector3 r(radius, radius, radius);
    out.SetMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
  }
  return out;
}

Vector3 WorldShape::ClosestPoint(Vector3 point) const {
  if (kind == Kind::Box) {
    const Vector3 local = ToBoxLocal(*this, point);
    return center + rotation * Vector3::Max(-halfExtents, Vector3::Min(halfExtents, local));
  }
  const Vector3 q = ClosestOnSegment(a, b, point);
  const Vector3 away = point - q;
  const float distance = away.magnitude();
  return distance <= radius ? point : q + away * (radius / distance);
}

bool WorldShape::StrictlyContains(Vector3 point) const {
  if (kind == Kind::Box) {
    const Vector3 local = Abs(ToBoxLocal(*this, point));
    for (int i = 0; i < 3; ++i)
      if (local[i] >= halfExtents[i] - kSurfaceTolerance) return false;
    return true;
  }
  return (point - ClosestOnSegment(a, b, point)).magnitude() < radius - kSurfaceTolerance;
}

bool WorldShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                         Vector3& normal) const {
  if (StrictlyContains(origin)) return false;
  float best = std::numeric_limits<float>::max();
  // Each part is entered at t0 and left at t1; a part left at once is not hit.
  const auto consider = [&](float t0, float t1) {
    if (t1 <= kSurfaceTolerance) return false;
    best = std::min(best, std::max(t0, 0.0f));
    return true;
  };

  if (kind == Kind::Box) {
    const Vector3 o = ToBoxLocal(*this, origin);
    const Vector3 d = Quaternion::Inverse(rotation) * direction;
    // [t0, t1]: where the ray is in the box itself; [g0, g1]: where it is within the face
    // tolerance of every face, which a ray along a face reaches however it is tilted.
    float t0 = -std::numeric_limits<float>::max(), t1 = std::numeric_limits<float>::max();
    float g0 = t0, g1 = t1;
    int enterAxis = -1, grazeAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
      const float e = halfExtents[axis];
      if (std::fabs(d[axis]) < kParallel) {
        // Closed faces: a ray in a face's plane, within the tolerance, is on the box.
        if (std::fabs(o[axis]) > e + kFaceTolerance) return false;
        continue;
      }
      float near = (-e - o[axis]) / d[axis], far = (e - o[axis]) / d[axis];
      if (near > far) std::swap(near, far);
      if (near > t0) {
        t0 = near;
        enterAxis = axis;
      }
      t1 = std::min(t1, far);
      const float slack = kFaceTolerance / std::fabs(d[axis]);
      if (near - slack > g0) {
        g0 = near - slack;
        grazeAxis = axis;
      }
      g1 = std::min(g1, far + slack);
    }
    if (t0 > t1 || t1 <= kSurfaceTolerance) {
      // Missing the box itself ahead: a hit where the ray first comes within the tolerance
      // of it, if it runs along a face within it (for longer than it takes to cross the band
      // straight out, which is leaving at once).
      if (g0 > g1 || g1 - std::max(g0, 0.0f) <= 2.0f * kFaceTolerance) return false;
      t0 = g0;
      t1 = g1;
      enterAxis = grazeAxis;
    }
    // A ray starting within the tolerance of the surface starts on it.
    if (g0 <= 0.0f) t0 = std::min(t0, g0);
    if (!consider(t0, t1) || best > maxDistance) return false;
    int axis = enterAxis;
    float sign = axis >= 0 ? (d[axis] > 0.0f ? -1.0f : 1.0f) : 1.0f;
    if (t0 < 0.0f || axis < 0) {
      // Starting on the surface: the face nearest the origin.
      axis = 0;
      for (int i = 1; i < 3; ++i)
        if (std::fabs(o[i]) - halfExtents[i] > std::fabs(o[axis]) - halfExtents[axis]) axis = i;
      sign = o[axis] >= 0.0f ? 1.0f : -1.0f;
    }
    Vector3 local;
    local[axis] = sign;
    distance = best;
    normal = rotation * local;
    return true;
  }

  const auto sphere = [&](Vector3 c) {
    const Vector3 oc = origin - c;
    const float half = Vector3::Dot(oc, direction);
    const float h = half * half - (oc.sqrMagnitude() - radius * radius);
    if (h < 0.0f) return;
    const float s = std::sqrt(h);
    consider(-half - s, -half + s);
  };
  sphere(a);
  if (!(a == b)) {
    sphere(b);
    // The cylinder between the caps.
    const Vector3 ba = b - a, oa = origin - a;
    const float baba = ba.sqrMagnitude(), bard = Vector3::Dot(ba, direction), baoa = Vector3::Dot(ba, oa);
    const float qa = baba - bard * bard;
    const float qb = baba * Vector3::Dot(direction, oa) - baoa * bard;
    const float qc = baba * oa.sqrMagnitude() - baoa * baoa - radius * radius * baba;
    const float h = qb * qb - qa * qc;
    if (qa > 1e-9f * baba && h >= 0.0f) {
      const float s = std::sqrt(h);
      float lo = (-qb - s) / qa, hi = (-qb + s) / qa;
      if (std::fabs(bard) > 0.0f) {
        float y0 = -baoa / bard, y1 = (baba - baoa) / bard;
        if (y0 > y1) std::swap(y0, y1);
        lo = std::max(lo, y0);
        hi = std::min(hi, y1);
      }
      if (lo <= hi && baoa + lo * bard >= -1e-6f * baba && baoa + lo * bard <= baba * (1.0f + 1e-6f))
        consider(lo, hi);
    }
  }
  if (best > maxDistance) return false;
  distance = best;
  const Vector3 p = origin + direction * best;
  normal = (p - ClosestOnSegment(a, b, p)).normalized();
  if (normal.sqrMagnitude() == 0.0f) normal = -direction;
  return true;
}

float WorldShape::Separation(const WorldShape& first, const WorldShape& second) {
  if (first.kind == Kind::Round && second.kind == Kind::Round)
    return SegmentSegmentDistance(first.a, first.b, second.a, second.b) - first.radius - second.radius;
  if (first.kind == Kind::Box && second.kind == Kind::Box) return BoxBoxSeparation(first, second);
  const WorldShape& box = first.kind == Kind::Box ? first : second;
  const WorldShape& round = first.kind == Kind::Box ? second : first;
  return SegmentBoxDistance(box, round.a, round.b) - round.radius;
}

float WorldShape::SeparationWithin(const WorldShape& first, const WorldShape& second, float within, int& hint) {
  if (first.kind != Kind::Box || second.kind != Kind::Box) return Separation(first, second);
  BoxPairAxes axes(first, second);
  const Vector3 offset = second.center - first.center;
  // The axis that parted the two most last time mostly still parts them.
  float gap = 0.0f;
  if (hint >= 0 && hint < BoxPairAxes::kCount && axes.Gap(hint, offset, gap) && gap > within) return gap;
  axes.PrepareAll();
  return axes.Separation(offset, hint);
}

float WorldShape::SweptSeparation(const WorldShape& first, Vector3 motion, const WorldShape& second, float within) {
  // Separation changes no faster than the shapes move: `at(s)` is the separation with the first
  // shape at s of its way (s = 1: where it is now), and `now` that at s = 1.
  const auto sweep = [&](float now, auto&& at) {
    if (now <= 0.0f || motion.sqrMagnitude() == 0.0f) return now;
    return MinimiseConvex(at, motion.magnitude(), within);
  };
  if (first.kind == Kind::Box && second.kind == Kind::Box) {
    // The axes stay while the first box only moves: worked out once for the whole search.
    BoxPairAxes axes(first, second);
    axes.PrepareAll();
    int widest = 0;
    return sweep(axes.Separation(second.center - first.center, widest), [&](float s) {
      return axes.Separation(second.center - (first.center + motion * (s - 1.0f)), widest);
    });
  }
  return sweep(Separation(first, second),
               [&](float s) { return Separation(first.Translated(motion * (s - 1.0f)), second); });
}

}  // namespace Engine
