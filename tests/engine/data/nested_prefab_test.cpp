/*
 * Loads a prefab whose children are instances of another prefab, then copies it with Instantiate.
 * It checks that overrides reach only the instance they were written for and that references stay
 * inside the tree they belong to.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"

namespace {

using Engine::GameObject;
using Engine::Resources;
using Testing::TestHolder;

class NestedPrefabTest : public Testing::DataTest {};

TEST_F(NestedPrefabTest, InstanceTakesItsOverridesAndKeepsItsOwnReferences) {
  GameObject* outer = Resources::Load<GameObject>("Tests/Prefabs/Nested");
  ASSERT_NE(outer, nullptr);
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  GameObject* copy = Engine::Instantiate(outer);

  // The loaded prefab and its copy must pass the same checks. Comparing with root and body of the
  // current tree catches a copy whose references still point into the prefab.
  for (GameObject* root : {outer, copy}) {
    ASSERT_EQ(root->transform().childCount(), 2);
    GameObject& inner = root->transform().GetChild(0)->gameObject();
    GameObject& body = inner.transform().Find("Body")->gameObject();
    EXPECT_EQ(inner.name(), "Inner");
    EXPECT_EQ(inner.transform().localPosition(), Engine::Vector3(9, 0, 0));
    const TestHolder& innerHolder = *inner.GetComponent<TestHolder>();
    EXPECT_EQ(innerHolder.count, 42);
    // This label was not overridden, so it keeps the nested prefab's value beside the overridden
    // count.
    EXPECT_EQ(innerHolder.label, "hero");
    // The reference crosses the nesting: a holder inside the instance points at the outer root.
    EXPECT_EQ(innerHolder.target.get(), root);
    EXPECT_EQ(innerHolder.partner.get(), body.GetComponent<TestHolder>());
    EXPECT_EQ(body.GetComponent<TestHolder>()->label, "overridden");
    EXPECT_TRUE(inner.transform().Find("Body/Gun")->gameObject().activeSelf());
    EXPECT_EQ(root->GetComponent<TestHolder>()->target.get(), &body);

    // The second child comes from the same source but keeps its count of 7, so the first child's
    // 42 did not spread.
    GameObject& second = root->transform().GetChild(1)->gameObject();
    EXPECT_EQ(second.name(), "Holder");
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(second.GetComponent<TestHolder>()->count, 7);
  }
  // The nested prefab itself is untouched by the overrides.
  EXPECT_EQ(Resources::Load<TestHolder>("Tests/Prefabs/Holder")->count, 7);
  // Instantiating makes the tree active, unlike the prefab it was copied from.
  EXPECT_TRUE(copy->transform().GetChild(0)->gameObject().activeInHierarchy());
}

}  // namespace
