#include "engine/rendering/component_roster.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_functions.h"
#include "support/engine_fixture.h"

namespace {

// A member that joins the roster of the test on Awake and leaves it on OnDestroy.
class Member : public Engine::Behaviour {
 public:
  static inline Engine::ComponentRoster<Member>* roster = nullptr;

  void Awake() override { roster->Add(*this); }
  void OnDestroy() override { roster->Remove(*this); }
};

class ComponentRosterTest : public Testing::EngineTest {
 protected:
  void SetUp() override { Member::roster = &roster_; }
  void TearDown() override {
    Testing::EngineTest::TearDown();
    Member::roster = nullptr;
  }

  Member* Make(const std::string& name) { return Engine::GameObject::Create(name)->AddComponent<Member>(); }

  // Visits every active member, started or not: notes its name, then runs what the test set
  // for that name (held here, so it may destroy the member it runs for).
  void Visit() {
    roster_.ForEachActive([this](Member& m) {
      const std::string name = m.name();
      visited_.push_back(name);
      if (const auto it = onVisit_.find(name); it != onVisit_.end()) it->second();
    });
  }

  Engine::ComponentRoster<Member> roster_;
  std::map<std::string, std::function<void()>> onVisit_;
  std::vector<std::string> visited_;
};

TEST_F(ComponentRosterTest, AMemberFreedByAnEarlierVisitIsSkipped) {
  Make("first");
  Member* second = Make("second");
  Make("third");
  onVisit_["first"] = [second] { Engine::DestroyImmediate(&second->gameObject()); };
  Visit();
  EXPECT_EQ(visited_, (std::vector<std::string>{"first", "third"}));
}

TEST_F(ComponentRosterTest, AMemberThatJoinsDuringAVisitWaitsForTheNext) {
  Make("first");
  bool made = false;
  onVisit_["first"] = [this, &made] {
    if (!std::exchange(made, true)) Make("late");
  };
  Visit();
  EXPECT_EQ(visited_, (std::vector<std::string>{"first"}));
  Visit();
  EXPECT_EQ(visited_, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(ComponentRosterTest, ALeaveInsideANestedVisitHoldsForTheOuterOne) {
  Make("outer");
  Member* gone = Make("gone");
  Make("last");
  bool nested = false;
  onVisit_["outer"] = [this, &nested] {
    if (!std::exchange(nested, true)) Visit();  // outer, gone (which leaves), last
  };
  onVisit_["gone"] = [gone] { Engine::DestroyImmediate(&gone->gameObject()); };
  Visit();
  EXPECT_EQ(visited_, (std::vector<std::string>{"outer", "outer", "gone", "last", "last"}));
}

TEST_F(ComponentRosterTest, InactiveAndMarkedMembersAreSkipped) {
  Make("inactive")->gameObject().SetActive(false);
  Engine::Destroy(&Make("marked")->gameObject());
  Make("kept");
  Visit();
  EXPECT_EQ(visited_, (std::vector<std::string>{"kept"}));
}

}  // namespace
