/*
 * Checks that physics values kept in data reach the objects that use them. Settings take two
 * routes: the running world is asked for what it already holds, and a ProjectSettings object is
 * applied by hand to a PhysicsSettings, whose lookups show the result. Component fields are read
 * back from a loaded prefab and from a copy of it. Bad entries do not stop the rest from being
 * applied; they are reported through Errors(), which the tests compare in order or expect to be
 * empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/fixed_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/project_settings.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using Engine::GameObject;
using Engine::LayerMask;
using Engine::PhysicsSettings;
using Engine::ProjectSettings;
using Engine::Resources;
using Engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Physics components and the project settings read from files.
class PhysicsDataTest : public Testing::DataTest {};

// Nothing is loaded in the test body, so these values must have reached the world while it was
// being set up. A name that no layer has, here Enemy, gives -1.
TEST_F(PhysicsDataTest, TheWorldTakesTheProjectSettingsFileWhenItIsMade) {
  struct Case {
    const char* name;
    int layer;
  };
  for (const Case c : {Case{"Default", 0}, Case{"TransparentFX", 1}, Case{"Ignore Raycast", 2}, Case{"Water", 4},
                       Case{"UI", 5}, Case{"Wall", 8}, Case{"Dead", 9}, Case{"Enemy", -1}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer);
  }
  const PhysicsSettings& settings = runtime().GetSystem<Engine::PhysicsWorld>().settings();
  // A mask holds one bit per layer, so 0xFFFFFFFF means the layer collides with all 32, itself
  // included.
  for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer) EXPECT_EQ(settings.CollisionMask(layer), 0xFFFFFFFFu);
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(PhysicsDataTest, SettingsNameLayersByIndexAndSwitchOffTheListedPairs) {
  PhysicsSettings settings;
  Resources::Load<ProjectSettings>("Tests/Settings/Layers")->ApplyTo(settings);
  EXPECT_EQ(settings.LayerName(1), "");  // an empty entry unnames a default layer
  EXPECT_EQ(settings.FindLayer("Dead"), 9);
  EXPECT_FALSE(settings.LayersCollide(9, 9));
  // Switching off 9 with 8 must clear that pair alone: 8 with itself and 0 with 9 still collide
  // below.
  EXPECT_FALSE(settings.LayersCollide(9, 8));
  EXPECT_TRUE(settings.LayersCollide(8, 8));
  EXPECT_TRUE(settings.LayersCollide(0, 9));
}

TEST_F(PhysicsDataTest, BadSettingsAreReportedAndSkipped) {
  ProjectSettings file;
  // The 33 slots run from 0 to 32, one more than a 32-bit collision mask has room for, so slot 32
  // lies past the last layer.
  file.layers.assign(33, "");
  file.layers[0] = "Default";
  file.layers[3] = "Three";
  file.layers[32] = "Extra";
  // The bad pair comes first, so the second one taking effect shows that a skipped pair does not
  // end the list.
  file.ignoredCollisions = {{"Three", "Nowhere"}, {"Three", "Default"}};
  PhysicsSettings settings;
  file.ApplyTo(settings);
  EXPECT_EQ(settings.FindLayer("Three"), 3);
  EXPECT_EQ(settings.FindLayer("Extra"), -1);
  EXPECT_FALSE(settings.LayersCollide(3, 0));
  EXPECT_TRUE(settings.LayersCollide(3, 3));
  // The order matters to ElementsAre: the layer names are reported on before the pairs that refer
  // to them.
  EXPECT_THAT(Errors(), ElementsAre("ProjectSettings: layers: only 32 layers are named; 'Extra' is skipped",
                                    "ProjectSettings: ignoredCollisions: no layer is named 'Nowhere'; the pair is skipped"));
}

TEST_F(PhysicsDataTest, EveryPhysicsComponentLoadsAndCopiesItsFields) {
  const GameObject* prefab = Resources::Load<GameObject>("Tests/Prefabs/Ragdoll");
  ASSERT_NE(prefab, nullptr);
  // Both passes run the same checks, first on the prefab and then on its copy. The cast gives the
  // two entries one type, which a braced list in a range-for needs.
  for (const GameObject* body : {prefab, static_cast<const GameObject*>(Engine::Instantiate(prefab))}) {
    const auto* rigidbody = body->GetComponent<Engine::Rigidbody>();
    EXPECT_FLOAT_EQ(rigidbody->mass(), 4.0f);
    EXPECT_TRUE(rigidbody->isKinematic());
    EXPECT_FALSE(rigidbody->useGravity());
    EXPECT_FLOAT_EQ(rigidbody->drag(), 0.5f);
    EXPECT_FLOAT_EQ(rigidbody->angularDrag(), 0.25f);
    EXPECT_EQ(rigidbody->constraints(), Engine::RigidbodyConstraints::FreezeRotation);
    const auto* box = body->GetComponent<Engine::BoxCollider>();
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(1, 2, 0.5f));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(body->GetComponent<Engine::SphereCollider>()->radius(), 0.25f);
    const auto* capsule = body->GetComponent<Engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.2f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.5f);
    EXPECT_EQ(capsule->direction(), 0);

    // The joints sit on the child and link to the body on the root, so copying has to redirect the
    // link into the new tree; one still pointing at the prefab's body fails in the second pass.
    const GameObject& arm = body->transform().GetChild(0)->gameObject();
    const auto* character = arm.GetComponent<Engine::CharacterJoint>();
    EXPECT_EQ(character->connectedBody(), rigidbody);  // the copy's own body
    EXPECT_EQ(character->anchor(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(character->axis(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(character->twistLimit(), 10.0f);
    EXPECT_FLOAT_EQ(character->swing1Limit(), 30.0f);
    EXPECT_FLOAT_EQ(character->swing2Limit(), 50.0f);
    const auto* hinge = arm.GetComponent<Engine::HingeJoint>();
    EXPECT_EQ(hinge->connectedBody(), rigidbody);
    EXPECT_TRUE(hinge->useLimits());
    EXPECT_FLOAT_EQ(hinge->minAngle(), 10.0f);
    EXPECT_FLOAT_EQ(hinge->maxAngle(), 60.0f);
    EXPECT_TRUE(arm.GetComponent<Engine::FixedJoint>()->linksToWorld());
  }
  EXPECT_THAT(Errors(), IsEmpty());
}

}  // namespace
