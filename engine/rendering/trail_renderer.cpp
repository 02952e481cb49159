/*
 * Enters each trail in the effects system's list on Awake, takes it out on OnDestroy, and updates
 * its points on each Sample call.
 */
#include "engine/rendering/trail_renderer.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/declaration.h"
#include "engine/rendering/effects_system.h"

namespace Engine {
namespace {

const Declaration<TrailRenderer> declaration =
    Declaration<TrailRenderer>("TrailRenderer")
        .Base<Renderer>()
        .Property("emitting", &TrailRenderer::emitting, &TrailRenderer::SetEmitting)
        .Property("time", &TrailRenderer::time, &TrailRenderer::SetTime)
        .Property("minVertexDistance", &TrailRenderer::minVertexDistance, &TrailRenderer::SetMinVertexDistance);

}  // namespace

void TrailRenderer::Awake() { Runtime::Current().GetSystem<EffectsSystem>().trails().Add(*this); }

void TrailRenderer::OnDestroy() { Runtime::Current().GetSystem<EffectsSystem>().trails().Remove(*this); }

void TrailRenderer::Sample(float deltaTime) {
  for (Point& p : points_) p.age += deltaTime;
  // Expiry comes before the emitting check, so a trail that has stopped emitting still fades out.
  std::erase_if(points_, [this](const Point& p) { return p.age >= time_; });
  if (!emitting_) return;
  const Vector3 here = transform().position();
  // Distance is measured from the last kept point, so slow movement adds up: at 0.1, steps of 0.04
  // add a point on the third.
  if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance_)
    points_.push_back({here, 0.0f});
}

}  // namespace Engine
