/*
 * Checks what renderers and their companion components keep and report, without looking at drawn
 * pixels. The material tests turn on the difference between a shared material, which several
 * renderers may point to, and a renderer's own copy, which material() makes on demand and stores
 * back in the slot. The rest cover mesh bounds, line and trail points, outline settings and the
 * look-at target, including out-of-range input that is clamped or logged.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/object_functions.h"
#include "engine/data/instantiate.h"
#include "engine/rendering/line_renderer.h"
#include "engine/rendering/look_at_solver.h"
#include "engine/rendering/mesh_filter.h"
#include "engine/rendering/mesh_renderer.h"
#include "engine/rendering/outline.h"
#include "engine/rendering/skinned_mesh_renderer.h"
#include "engine/rendering/trail_renderer.h"
#include "support/engine_fixture.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Vector2;
using Engine::Vector3;

class RendererTest : public Testing::EngineTest {
 protected:
  // The shared asset starts red, so an edit that leaks from a renderer's own copy shows up as a
  // changed colour here.
  Material skin{"Skin", Color::red()};
};

TEST_F(RendererTest, CopyOfAnObjectGetsItsOwnCopiesOfTheOriginalsOwnMaterials) {
  auto* original = Engine::GameObject::Create("original")->AddComponent<Engine::MeshRenderer>();
  original->SetSharedMaterials({&skin, &skin});
  original->material()->SetColor(Color::blue());  // slot 0: the original's own copy; slot 1: the asset
  // Instantiating a component copies its whole object and returns the matching component on the
  // copy.
  auto* copy = Engine::Instantiate(original);
  Material* copied = copy->sharedMaterial();
  EXPECT_NE(copied, original->sharedMaterial());
  // The suffix appears once although this is a copy of a copy, so the name does not grow with each
  // instantiation.
  EXPECT_EQ(copied->name(), "Skin (Instance)");
  EXPECT_EQ(copied->color(), Color::blue());
  // Slot 1 still held the asset in the original, so the copy goes on sharing it instead of
  // duplicating it.
  EXPECT_EQ(copy->sharedMaterials()[1], &skin);
  // With the original gone, the checks below would fail if the copy still leaned on a material
  // that the original owned.
  Engine::DestroyImmediate(&original->gameObject());
  EXPECT_EQ(copy->material(), copied) << "already the copy's own";
  EXPECT_EQ(copy->sharedMaterial()->color(), Color::blue());
}

TEST_F(RendererTest, MaterialIsTheObjectsOwnCopyOfTheSharedOne) {
  auto* a = Engine::GameObject::Create("a")->AddComponent<Engine::MeshRenderer>();
  auto* b = Engine::GameObject::Create("b")->AddComponent<Engine::SkinnedMeshRenderer>();
  a->SetSharedMaterial(&skin);
  b->SetSharedMaterial(&skin);

  Material* own = a->material();
  EXPECT_NE(own, &skin);
  EXPECT_EQ(own->name(), "Skin (Instance)");
  EXPECT_EQ(a->material(), own) << "the copy is made once";
  EXPECT_EQ(a->sharedMaterial(), own) << "the slot now holds the copy";
  own->SetColor(Color::blue());
  own->SetMainTextureOffset(Vector2(0.5f, 0));
  EXPECT_EQ(skin.color(), Color::red());
  EXPECT_EQ(b->sharedMaterial()->color(), Color::red());

  // Editing the shared material reaches every renderer still using it.
  b->sharedMaterial()->SetMainTextureScale(Vector2(2, 2));
  EXPECT_EQ(skin.mainTextureScale(), Vector2(2, 2));
  // The private copy was taken before this edit, so it keeps its scale of one while the asset
  // moves to two.
  EXPECT_EQ(own->mainTextureScale(), Vector2::one());

  // Putting a shared material back drops the copy.
  a->SetSharedMaterial(&skin);
  EXPECT_EQ(a->sharedMaterial(), &skin);
}

TEST_F(RendererTest, SettingMaterialStoresAnOwnCopy) {
  auto* r = Engine::GameObject::Create("r")->AddComponent<Engine::MeshRenderer>();
  r->SetMaterial(&skin);
  EXPECT_NE(r->sharedMaterial(), &skin);
  // A copy stored by SetMaterial keeps the plain name; the "(Instance)" suffix comes from copies
  // that material() makes.
  EXPECT_EQ(r->sharedMaterial()->name(), "Skin");
  r->material()->SetColor(Color::green());
  EXPECT_EQ(skin.color(), Color::red());
  // The slot already holds the renderer's own copy, so material() returns that one and makes no
  // second.
  EXPECT_EQ(r->material(), r->sharedMaterial());
}

TEST_F(RendererTest, MaterialsCopiesEverySlotAndEmptySlotsGetADefault) {
  Material other{"Other"};
  auto* r = Engine::GameObject::Create("r")->AddComponent<Engine::MeshRenderer>();
  r->SetSharedMaterials({&skin, nullptr, &other});
  const std::vector<Material*> own = r->materials();
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0]->name(), "Skin (Instance)");
  EXPECT_EQ(own[1]->name(), "Default-Material (Instance)");
  EXPECT_EQ(own[2]->name(), "Other (Instance)");
  // Asking for the materials replaced the contents of the slots, so the shared list now returns
  // the same pointers, in the same order.
  EXPECT_EQ(r->sharedMaterials(), own);

  auto* empty = Engine::GameObject::Create("e")->AddComponent<Engine::MeshRenderer>();
  // A new renderer has no material at all until material() is called, which then gives it a white
  // default.
  EXPECT_EQ(empty->sharedMaterial(), nullptr);
  EXPECT_EQ(empty->material()->color(), Color::white());
}

TEST_F(RendererTest, MeshFilterBoundsFollowTheShape) {
  struct Case {
    Engine::PrimitiveType shape;
    Vector3 size;
  };
  // Capsule and cylinder are two units high and one wide, while the quad is flat and has no depth.
  // The sizes are compared without any tolerance.
  for (const Case& c : {Case{Engine::PrimitiveType::Cube, {1, 1, 1}}, Case{Engine::PrimitiveType::Sphere, {1, 1, 1}},
                        Case{Engine::PrimitiveType::Capsule, {1, 2, 1}}, Case{Engine::PrimitiveType::Cylinder, {1, 2, 1}},
                        Case{Engine::PrimitiveType::Quad, {1, 1, 0}}}) {
    auto* filter = Engine::GameObject::Create("m")->AddComponent<Engine::MeshFilter>();
    filter->SetMesh(c.shape);
    EXPECT_EQ(filter->localBounds().size(), c.size);
  }
}

TEST_F(RendererTest, LinePositionsAndBadIndices) {
  auto* line = Engine::GameObject::Create("Rope")->AddComponent<Engine::LineRenderer>();
  EXPECT_TRUE(line->useWorldSpace());
  line->SetPositionCount(2);
  line->SetPosition(1, Vector3(1, 2, 3));
  EXPECT_EQ(line->GetPosition(0), Vector3::zero());
  EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 3));
  // With two positions the valid indices are 0 and 1, so 2 is the first one past the end. The call
  // logs an error and carries on.
  line->SetPosition(2, Vector3::one());
  // A bad read returns the zero vector and logs, so callers get a usable value.
  EXPECT_EQ(line->GetPosition(-1), Vector3::zero());
  EXPECT_TRUE(log().Contains("LineRenderer on \"Rope\": SetPosition index 2 is out of range (2 positions)"));
  EXPECT_TRUE(log().Contains("LineRenderer on \"Rope\": GetPosition index -1 is out of range (2 positions)"));
  // A negative count is taken as zero.
  line->SetPositionCount(-4);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RendererTest, TrailDropsPointsAsItMovesAndForgetsOldOnes) {
  auto* object = Engine::GameObject::Create("Trail");
  auto* trail = object->AddComponent<Engine::TrailRenderer>();
  trail->SetTime(0.5f);
  Step();
  // The first frame drops a point where the object stands, before it has moved at all.
  EXPECT_EQ(trail->positionCount(), 1);
  Step();  // standing still adds nothing
  EXPECT_EQ(trail->positionCount(), 1);
  for (int i = 1; i <= 3; ++i) {
    object->transform().SetPosition(Vector3(static_cast<float>(i), 0, 0));
    Step();
  }
  // One starting point plus one for each of the three moves makes four. The 0.5 s trail time is
  // long enough that none has expired yet.
  EXPECT_EQ(trail->positionCount(), 4);
  trail->SetEmitting(false);
  // With emission off no new point replaces the old ones, so the trail runs empty once its 0.5 s
  // has passed.
  runtime().RunFor(0.5f);
  EXPECT_EQ(trail->positionCount(), 0);
  trail->SetEmitting(true);
  Step();
  // Clear empties the trail at once, even while it is emitting.
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RendererTest, OutlineKeepsItsLook) {
  auto* outline = Engine::GameObject::Create("o")->AddComponent<Engine::Outline>();
  outline->SetMode(Engine::OutlineMode::OutlineVisible);
  outline->SetColor(Color::black());
  outline->SetWidth(0.75f);
  EXPECT_EQ(outline->mode(), Engine::OutlineMode::OutlineVisible);
  EXPECT_EQ(outline->color(), Color::black());
  EXPECT_FLOAT_EQ(outline->width(), 0.75f);
  outline->SetWidth(-1.0f);
  // A negative width is stored as zero.
  EXPECT_FLOAT_EQ(outline->width(), 0.0f);
}

TEST_F(RendererTest, LookAtSolverTargetReadsNullOnceDestroyed) {
  auto* solver = Engine::GameObject::Create("Hero")->AddComponent<Engine::LookAtSolver>();
  auto* target = Engine::GameObject::Create("Aim");
  solver->SetTarget(&target->transform());
  solver->SetWeight(3.0f);
  // The weight is limited to 1, so 3 is stored as 1.
  EXPECT_FLOAT_EQ(solver->weight(), 1.0f);
  EXPECT_EQ(solver->target(), &target->transform());
  Engine::Destroy(target);
  // No frame runs after Destroy, so the target must already read as null while the object is
  // merely marked for destruction.
  EXPECT_FALSE(solver->target());
}

}  // namespace
