/*
 * Copies object trees and checks what the copy shares with its original. A reference to something
 * inside the tree must lead to the matching part of the copy, while assets and objects outside the
 * tree stay shared. A journal written by recorder components shows when a copy wakes, so it is
 * cleared wherever earlier objects would add lines. The remaining tests cover placement, copying
 * by component, and originals that cannot be copied.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/instantiate.h"
#include "engine/data/resources.h"

namespace {

using Engine::GameObject;
using Engine::Instantiate;
using Engine::Quaternion;
using Engine::Resources;
using Engine::Vector3;
using Testing::TestHolder;
using Testing::TestRecorder;
using ::testing::ElementsAre;

class InstantiateTest : public Testing::DataTest {
 protected:
  // Returns the loaded asset, which other references share; tests that need to change an object
  // change a copy of it.
  GameObject* prefab() { return Resources::Load<GameObject>("Tests/Prefabs/Holder"); }
  // Needs a child named Body: the result of Find is dereferenced unchecked.
  static GameObject& Body(GameObject& root) { return root.transform().Find("Body")->gameObject(); }
};

TEST_F(InstantiateTest, EachCopyOfAPrefabPointsIntoItselfAndKeepsAssetReferences) {
  GameObject* a = Instantiate(prefab());
  GameObject* b = Instantiate(prefab());
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(Errors().empty());
  // Two copies, because a reference left pointing at the prefab or at the other copy would look
  // right if only one were examined for null.
  for (GameObject* copy : {a, b}) {
    const TestHolder& holder = *copy->GetComponent<TestHolder>();
    GameObject& body = Body(*copy);
    EXPECT_EQ(holder.target.get(), &body);
    EXPECT_EQ(holder.partner.get(), body.GetComponent<TestHolder>());
    EXPECT_EQ(body.GetComponent<TestHolder>()->partner.get(), &holder);
    EXPECT_EQ(holder.links[0].get(), copy);
    EXPECT_EQ(holder.links[1].get(), &copy->transform().Find("Body/Gun")->gameObject());
    EXPECT_EQ(holder.spawn.object.get(), &body);
    EXPECT_EQ(holder.onFire[0].target.get(), body.GetComponent<TestHolder>());
    // From here on the references lead to assets, so the copy must hold the very object that Load
    // returns.
    EXPECT_EQ(holder.skin, Resources::Load<Testing::TestSkin>("Tests/Skins/Red"));
    EXPECT_EQ(holder.prefab.get(), Resources::Load<GameObject>("Tests/Prefabs/Bullet"));
    EXPECT_EQ(holder.spawns[0].object.get(), Resources::Load<GameObject>("Tests/Prefabs/Bullet"));
    EXPECT_EQ(holder.count, 7);
    EXPECT_EQ(holder.label, "hero");
    EXPECT_THAT(holder.switches, ElementsAre(true, false, true));
    // Switched-off states are copied too, for a component here and for the Gun object below.
    EXPECT_FALSE(body.GetComponent<TestHolder>()->enabled());
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->layer(), 8);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(copy->transform().Find("Body/Gun")->gameObject().activeSelf());
    EXPECT_EQ(copy->transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->scene(), &runtime().activeScene());
  }
  EXPECT_NE(a->GetComponent<TestHolder>()->target.get(), b->GetComponent<TestHolder>()->target.get());
}

TEST_F(InstantiateTest, TheCopyWakesOnceForTheWholeTreeInHierarchyOrder) {
  Instantiate(prefab());
  // Awake reaches the whole tree before the first OnEnable, parent before child. The list holds
  // one set of lines, so loading the prefab woke nothing itself.
  EXPECT_THAT(TestRecorder::Journal(), ElementsAre("Awake Holder", "Awake Body", "OnEnable Holder", "OnEnable Body"));
  TestRecorder::Journal().clear();
  Step();
  // Start waits for the next frame, and that frame must not repeat Awake or OnEnable.
  EXPECT_THAT(TestRecorder::Journal(), ElementsAre("Start Holder", "Start Body"));
}

TEST_F(InstantiateTest, AnInactiveMasterGivesAnInactiveCopyThatWakesWhenActivated) {
  GameObject* level = GameObject::Create("Level");
  level->transform().SetPosition(Vector3(10, 0, 0));
  GameObject* master = Instantiate(prefab(), &level->transform());
  // Filled in while running; the copy must begin with an empty list.
  master->GetComponent<TestHolder>()->calls.push_back("runtime state");
  master->SetActive(false);
  // The master was active when it was made and has written its own wake lines.
  TestRecorder::Journal().clear();

  GameObject* copy = Instantiate(master, &level->transform());
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(TestRecorder::Journal().empty());
  EXPECT_EQ(copy->transform().parent(), &level->transform());
  EXPECT_EQ(copy->transform().localPosition(), master->transform().localPosition());
  // The local position (1,2,3) is kept under a parent at (10,0,0).
  EXPECT_EQ(copy->transform().position(), Vector3(11, 2, 3));
  EXPECT_TRUE(copy->GetComponent<TestHolder>()->calls.empty());

  // The wake held back at copying happens now, in the same order as for an active copy.
  copy->SetActive(true);
  EXPECT_THAT(TestRecorder::Journal(), ElementsAre("Awake Holder", "Awake Body", "OnEnable Holder", "OnEnable Body"));
  EXPECT_EQ(copy->GetComponent<TestHolder>()->target.get(), &Body(*copy));
}

TEST_F(InstantiateTest, ReferencesOutsideTheCopiedTreeAreKept) {
  GameObject* outsider = GameObject::Create("Outsider");
  GameObject* original = GameObject::Create("Original");
  auto* holder = original->AddComponent<TestHolder>();
  // Neither reference leads into the copied tree, so there is no counterpart to redirect it to.
  holder->target = outsider;
  holder->partner = outsider->AddComponent<TestHolder>();
  GameObject* copy = Instantiate(original);
  EXPECT_EQ(copy->GetComponent<TestHolder>()->target.get(), outsider);
  EXPECT_EQ(copy->GetComponent<TestHolder>()->partner.get(), outsider->GetComponent<TestHolder>());
  // A reference to something destroyed copies as null.
  Engine::DestroyImmediate(outsider);
  EXPECT_EQ(Instantiate(original)->GetComponent<TestHolder>()->target.get(), nullptr);
}

TEST_F(InstantiateTest, WorldPlacementAndComponentOverloads) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetPosition(Vector3(0, 5, 0));
  const Quaternion turn = Quaternion::Euler(0, 45, 0);
  GameObject* placed = Instantiate(prefab(), Vector3(1, 1, 1), turn, &parent->transform());
  // The position given is in world space: under a parent at (0,5,0) the local position has to
  // become (1,-4,1).
  EXPECT_EQ(placed->transform().position(), Vector3(1, 1, 1));
  EXPECT_EQ(placed->transform().rotation(), turn);
  EXPECT_EQ(placed->transform().parent(), &parent->transform());

  const TestHolder* original = prefab()->GetComponent<TestHolder>();
  // Copying a component copies its whole game object and returns the matching component of the
  // copy, whose references again lead into that copy.
  TestHolder* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->target.get(), &Body(copy->gameObject()));
  TestHolder* at = Instantiate(original, Vector3(4, 0, 0), Quaternion::identity());
  EXPECT_EQ(at->transform().position(), Vector3(4, 0, 0));
}

// Never declared to the data layer, so a copy cannot be made of it.
class Undeclared : public Engine::Component {};

TEST_F(InstantiateTest, UndeclaredComponentsAndMissingOriginalsAreReported) {
  GameObject* original = GameObject::Create("Mixed");
  original->AddComponent<Undeclared>();
  original->AddComponent<TestHolder>()->count = 3;
  GameObject* copy = Instantiate(original);
  // The component is left out with an error, and the rest of the object is still copied.
  EXPECT_EQ(copy->GetComponent<Undeclared>(), nullptr);
  EXPECT_EQ(copy->GetComponent<TestHolder>()->count, 3);
  EXPECT_TRUE(log().ContainsSubstring("Undeclared on 'Mixed' has no declaration", Engine::LogType::Error));

  // The cast selects the overload for game objects, since a bare nullptr would fit the component
  // one as well.
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  Engine::Destroy(original);
  // No frame passes after Destroy, so a destroyed original is refused at once, with the same
  // message as null; hence the count of 2.
  EXPECT_EQ(Instantiate(original), nullptr);
  EXPECT_EQ(log().Count("Instantiate: the original is null or destroyed"), 2);
}

}  // namespace
