/*
 * Builds one small tree of labelled components and runs searches and placement reads over it.
 * Search results are joined into one text, so a comparison checks both which components were found
 * and their order. The constructor switches one branch off, which is what separates the searches
 * that skip inactive objects from those that don't. The transform tests reuse the tree as a chain
 * of parents and work out world positions by hand.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/object_functions.h"
#include "engine/core/transform.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;

// The label turns a found pointer into readable text, so a failed comparison shows which object
// was returned.
struct Marker : Engine::Behaviour {
  explicit Marker(std::string label_ = "") : label(std::move(label_)) {}
  std::string label;
};
// Adds nothing but a type of its own: a search for the base must return it, and a search for this
// type must not return a plain Marker.
struct DerivedMarker : Marker {
  using Marker::Marker;
};

// root(m:root) ─ a(m:a, off) ─ a1(m:a1)
//              └ b(m:b) ─ b1(derived:b1)
// A search from `a` itself finds a1: only a descendant's own flag decides.
class QueryTest : public Testing::EngineTest {
 protected:
  // Parents come before children because Create takes the parent's transform. Switching `a` off
  // comes last and touches only its own flag: a1's flag stays on, so a1 is inactive only through
  // its parent.
  QueryTest() {
    root = GameObject::Create("root");
    a = GameObject::Create("a", &root->transform());
    a1 = GameObject::Create("a1", &a->transform());
    b = GameObject::Create("b", &root->transform());
    b1 = GameObject::Create("b1", &b->transform());
    root->AddComponent<Marker>("root");
    a->AddComponent<Marker>("a");
    a1->AddComponent<Marker>("a1");
    b->AddComponent<Marker>("b");
    b1->AddComponent<DerivedMarker>("b1");
    a->SetActive(false);
  }
  // Keeps the order of the input and gives an empty text for an empty result.
  static std::string Labels(const std::vector<Marker*>& found) {
    std::string out;
    for (const Marker* m : found) out += (out.empty() ? "" : ",") + m->label;
    return out;
  }
  GameObject *root, *a, *a1, *b, *b1;
};

struct SubtreeCase {
  const char* name;
  const char* start;
  bool includeInactive;
  // Switches the start object itself off before the search.
  bool deactivateStart;
  // Labels in search order. The part before the first comma is also what the single-result search
  // must return.
  const char* expected;
};

class SubtreeQueryTest : public QueryTest, public ::testing::WithParamInterface<SubtreeCase> {};

TEST_P(SubtreeQueryTest, SearchesPreOrderSkippingInactiveDescendants) {
  const SubtreeCase& c = GetParam();
  // A start name other than "root" or "a" means `b`.
  GameObject* start = std::string(c.start) == "root" ? root : (std::string(c.start) == "a" ? a : b);
  if (c.deactivateStart) start->SetActive(false);
  EXPECT_EQ(Labels(start->GetComponentsInChildren<Marker>(c.includeInactive)), c.expected);
  Marker* first = start->GetComponentInChildren<Marker>(c.includeInactive);
  // A null result compares as empty text. With "root,b,b1" the expected label is "root"; without a
  // comma, find gives npos and substr keeps the whole text.
  EXPECT_EQ(first ? first->label : "", std::string(c.expected).substr(0, std::string(c.expected).find(',')));
}

// From root, `a` is skipped and takes a1 with it, although a1's own flag is on. Started at `a`,
// the same search returns both, because the start's flag is not looked at. The last case switches
// off `b` itself and still gets "b,b1".
INSTANTIATE_TEST_SUITE_P(Cases, SubtreeQueryTest,
                         ::testing::Values(SubtreeCase{"ActiveOnly", "root", false, false, "root,b,b1"},
                                           SubtreeCase{"IncludeInactive", "root", true, false, "root,a,a1,b,b1"},
                                           SubtreeCase{"InactiveStartAndItsActiveChildren", "a", false, false, "a,a1"},
                                           SubtreeCase{"StartUnderInactiveRoot", "b", false, true, "b,b1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, DerivedTypesMatchAndDestroyedComponentsAreNotFound) {
  EXPECT_EQ(b1->GetComponent<Marker>()->label, "b1");
  EXPECT_EQ(b->GetComponent<DerivedMarker>(), nullptr);
  // No frame runs after this, so the component must vanish from searches at once and not at the
  // end of a frame.
  Engine::Destroy(b1->GetComponent<Marker>());
  EXPECT_EQ(b1->GetComponent<Marker>(), nullptr);
  // The argument left out means active objects only, so `a` and a1 are absent as well as the
  // destroyed b1.
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Marker>()), "root,b");
}

TEST_F(QueryTest, ComponentsNotYetAwakeAreFound) {
  // The object lies under the inactive `a`; asking it directly still returns its marker.
  EXPECT_EQ(a1->GetComponent<Marker>()->label, "a1");
}

TEST_F(QueryTest, ParentSearchStartsAtTheObjectItself) {
  EXPECT_EQ(b1->GetComponentInParent<Marker>()->label, "b1");
  // An object with no marker of its own, so the search has to climb one level to b1. Both the base
  // type and the derived type match there.
  GameObject* bare = GameObject::Create("bare", &b1->transform());
  EXPECT_EQ(bare->GetComponentInParent<Marker>()->label, "b1");
  EXPECT_EQ(bare->GetComponentInParent<DerivedMarker>()->label, "b1");
}

TEST_F(QueryTest, FindWalksChildNamesIncludingInactiveOnes) {
  // Each part of the path goes down one level, starting among the children, so root's own name is
  // not in it. "b/a1" fails because a1 sits under `a`.
  EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());
  EXPECT_EQ(root->transform().Find("b/b1"), &b1->transform());
  EXPECT_EQ(root->transform().Find("b/a1"), nullptr);
  EXPECT_EQ(root->transform().childCount(), 2);
  EXPECT_EQ(root->transform().GetChild(1), &b->transform());
  // One past the last index gives null.
  EXPECT_EQ(root->transform().GetChild(2), nullptr);
}

TEST_F(QueryTest, FindObjectOfTypeSeesOnlyActiveObjects) {
  EXPECT_EQ(Labels(Engine::FindObjectsOfType<Marker>()), "root,b,b1");
  EXPECT_EQ(Engine::FindObjectOfType<DerivedMarker>()->label, "b1");
  // b1's own flag stays on; it drops out because its parent is off.
  b->SetActive(false);
  EXPECT_EQ(Engine::FindObjectOfType<DerivedMarker>(), nullptr);
}

TEST_F(QueryTest, TransformKeepsWorldPlacementWhenReparented) {
  root->transform().SetPosition({1, 2, 3});
  root->transform().SetRotation(Engine::Quaternion::Euler(0, 90, 0));
  root->transform().SetLocalScale({2, 2, 2});
  b1->transform().SetLocalPosition({1, 0, 0});
  // Scale comes first, then rotation, then position: (1,0,0) becomes (2,0,0), turns to (0,0,-2)
  // and lands on (1,2,1). The value is kept to compare with after the parent is gone.
  const Engine::Vector3 world = b1->transform().position();
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.z, 1, 1e-5);  // rotated right becomes back: 3 - 2
  b1->transform().SetParent(nullptr);
  EXPECT_TRUE(b1->transform().position() == world);
  // Without the parent, b1 has to carry root's scale of 2 itself to look the same in the world.
  EXPECT_NEAR(b1->transform().localScale().x, 2, 1e-5);
  EXPECT_TRUE(b1->transform().InverseTransformPoint(b1->transform().TransformPoint({1, 2, 3})) ==
              Engine::Vector3(1, 2, 3));
}

// The reads between the changes are part of the test: a placement remembered from an earlier read
// and not renewed would fail the next line.
TEST_F(QueryTest, WorldPlacementFollowsEveryChangeUpTheChainOnceRead) {
  using Engine::Quaternion;
  using Engine::Vector3;
  b1->transform().SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(b1->transform().position() == Vector3(1, 0, 0));
  // Each change above a placement that was read shows in the next read.
  root->transform().SetPosition({0, 5, 0});
  EXPECT_TRUE(b1->transform().position() == Vector3(1, 5, 0));
  b->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  // The quarter turn sends b1's offset (1,0,0) to (0,1,0), on top of root's height 5.
  EXPECT_TRUE(b1->transform().position() == Vector3(0, 6, 0));
  b->transform().SetLocalScale({3, 1, 1});
  // The stretch acts before the turn: (3,0,0) becomes (0,3,0), so 5 + 3 = 8.
  EXPECT_TRUE(b1->transform().position() == Vector3(0, 8, 0));
  // A turned child of a squashed parent: points go through each level in turn (a shear).
  root->transform().SetLocalScale({1, 2, 1});
  // Root doubles the 3 to 6 and adds its own 5.
  EXPECT_TRUE(b1->transform().position() == Vector3(0, 11, 0));
  // In b1's parent the point is (1,1,0); stretched (3,1,0), turned (-1,3,0), doubled in y
  // (-1,6,0), raised by 5 (-1,11,0). One combined rotation and scale could not give this.
  EXPECT_TRUE(b1->transform().TransformPoint({0, 1, 0}) == Vector3(-1, 11, 0));
  // Re-parenting moves the subtree's placement along with its new parent.
  b->transform().SetParent(&a->transform(), false);
  // With false, `b` keeps its local turn and stretch. Its (0,3,0) shifts to (10,3,0) under `a`,
  // and root makes that (10,11,0).
  a->transform().SetLocalPosition({10, 0, 0});
  EXPECT_TRUE(b1->transform().position() == Vector3(10, 11, 0));
}

// Accepting this would close a loop in which walking up the parents never ends; the call must
// leave root without a parent.
TEST_F(QueryTest, ReparentingIntoOwnSubtreeIsRefused) {
  root->transform().SetParent(&b1->transform());
  EXPECT_EQ(root->transform().parent(), nullptr);
}

}  // namespace
