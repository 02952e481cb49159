/*
 * Loads data assets and prefabs from the Tests asset folder and compares the resulting objects
 * with the values those files are expected to hold. A load takes a path and a type: the path picks
 * the asset, which is built once and shared, and the type decides which view of it comes back, if
 * it has one. Errors() tells a quiet null from a reported one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/resources.h"

namespace {

using Engine::GameObject;
using Engine::Resources;
using Testing::TestHolder;
using Testing::TestRareSkin;
using Testing::TestRecorder;
using Testing::TestSkin;

class LoadingTest : public Testing::DataTest {};

TEST_F(LoadingTest, DataAssetIsLoadedOnceWithItsFields) {
  const TestSkin* red = Resources::Load<TestSkin>("Tests/Skins/Red");
  ASSERT_NE(red, nullptr);
  // The same pointer must come back, so callers may compare assets by address and share one
  // instance.
  EXPECT_EQ(red, Resources::Load<TestSkin>("Tests/Skins/Red"));
  EXPECT_EQ(red->title, "Red");
  EXPECT_EQ(red->price, 250);
  EXPECT_FLOAT_EQ(red->tint.r, 1.0f);
  EXPECT_FLOAT_EQ(red->tint.g, 0.0f);
  // Colour channels are stored as fractions of 255, so an alpha of 128 reads as about 0.502.
  EXPECT_NEAR(red->tint.a, 128.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(red->curve.Evaluate(1.0f), 2.0f);
  EXPECT_THAT(red->levels, ::testing::ElementsAre(1, 5, 9));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(LoadingTest, DerivedDataAssetLoadsThroughItsBaseType) {
  const TestSkin* gold = Resources::Load<TestSkin>("Tests/Skins/Gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->price, 900);
  const TestRareSkin* rare = Resources::Load<TestRareSkin>("Tests/Skins/Gold");
  ASSERT_NE(rare, nullptr);
  EXPECT_TRUE(rare->sparkles);
  EXPECT_EQ(rare->title, "Gold");
  // Red is a plain TestSkin, so asking for the derived type gives null; Gold answers to both types
  // because it is a TestRareSkin.
  EXPECT_EQ(Resources::Load<TestRareSkin>("Tests/Skins/Red"), nullptr);
}

TEST_F(LoadingTest, MissingPathGivesNullAndAnotherTypeGivesAnError) {
  EXPECT_EQ(Resources::Load<TestSkin>("Tests/Skins/None"), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("Tests/Nothing/Here"), nullptr);
  EXPECT_TRUE(Errors().empty());
  // A path without an asset is a quiet null, as the empty error list above shows. An asset of
  // another kind is also null but adds an error, so these two loads leave exactly two.
  EXPECT_EQ(Resources::Load<TestSkin>("Tests/Prefabs/Bullet"), nullptr);
  EXPECT_EQ(Resources::Load<GameObject>("Tests/Skins/Red"), nullptr);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(LoadingTest, PrefabIsAnInactiveTreeWithFieldsAndReferencesIntoItself) {
  GameObject* root = Resources::Load<GameObject>("Tests/Prefabs/Holder");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, Resources::Load<GameObject>("Tests/Prefabs/Holder"));
  EXPECT_TRUE(Errors().empty()) << Errors().front();
  EXPECT_EQ(root->name(), "Holder");
  EXPECT_EQ(root->tag(), "Player");
  EXPECT_EQ(root->layer(), 8);
  // The root's own flag is on, yet it is inactive in the hierarchy: a prefab is held inactive
  // without changing activeSelf, the flag its file sets.
  EXPECT_TRUE(root->activeSelf());
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_EQ(root->transform().localPosition(), Engine::Vector3(1, 2, 3));
  EXPECT_EQ(root->transform().localRotation(), Engine::Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(root->transform().localScale(), Engine::Vector3(2, 2, 2));

  const TestHolder* holder = root->GetComponent<TestHolder>();
  ASSERT_NE(holder, nullptr);
  // Asking for a component type gives the component on the prefab's root, the very object that
  // GetComponent finds.
  EXPECT_EQ(Resources::Load<TestHolder>("Tests/Prefabs/Holder"), holder);
  EXPECT_TRUE(holder->flag);
  EXPECT_EQ(holder->count, 7);
  EXPECT_FLOAT_EQ(holder->speed, 2.5f);
  EXPECT_DOUBLE_EQ(holder->weight, 0.25);
  EXPECT_EQ(holder->label, "hero");
  EXPECT_EQ(holder->mode, Testing::TestMode::Run);
  EXPECT_EQ(holder->size, Engine::Vector2(3, 4));
  EXPECT_EQ(holder->offset, Engine::Vector3(0, 1, 0));
  EXPECT_FLOAT_EQ(holder->tint.b, 1.0f);
  EXPECT_FLOAT_EQ(holder->curve.Evaluate(2.0f), 3.0f);
  EXPECT_THAT(holder->switches, ::testing::ElementsAre(true, false, true));
  EXPECT_EQ(holder->waypoints.size(), 2u);

  GameObject* body = &root->transform().Find("Body")->gameObject();
  EXPECT_EQ(holder->target.get(), body);
  // The two holders name each other, so references must resolve whichever object is built first.
  EXPECT_EQ(holder->partner.get(), body->GetComponent<TestHolder>());
  EXPECT_EQ(body->GetComponent<TestHolder>()->partner.get(), holder);
  EXPECT_FALSE(body->GetComponent<TestHolder>()->enabled());
  EXPECT_FALSE(root->transform().Find("Body/Gun")->gameObject().activeSelf());
  ASSERT_EQ(holder->links.size(), 3u);
  EXPECT_EQ(holder->links[0].get(), root);
  EXPECT_EQ(holder->links[1].get(), &root->transform().Find("Body/Gun")->gameObject());
  // An empty reference keeps its slot as null, so the list still has three entries and later
  // indices would not shift.
  EXPECT_EQ(holder->links[2].get(), nullptr);
  EXPECT_EQ(holder->spawn.object.get(), body);
  EXPECT_EQ(holder->spawn.count, 2);
  ASSERT_EQ(holder->spawns.size(), 1u);
  // A reference may also lead out of the tree: this one is the shared Bullet prefab itself, not a
  // copy, while spawn.object above points at the Body inside this prefab.
  EXPECT_EQ(holder->spawns[0].object.get(), Resources::Load<GameObject>("Tests/Prefabs/Bullet"));
  EXPECT_EQ(holder->skin, Resources::Load<TestSkin>("Tests/Skins/Red"));
  EXPECT_EQ(holder->prefab.get(), Resources::Load<GameObject>("Tests/Prefabs/Bullet"));
  ASSERT_EQ(holder->onFire.size(), 1u);
  EXPECT_EQ(holder->onFire[0].target.get(), body->GetComponent<TestHolder>());
  EXPECT_EQ(holder->onFire[0].mode, Engine::CallArgumentMode::Int);
  EXPECT_EQ(holder->onFire[0].intArgument, 3);

  // Prefab objects never wake and are not found by scene queries.
  Step();
  EXPECT_TRUE(TestRecorder::Journal().empty());
}

}  // namespace
