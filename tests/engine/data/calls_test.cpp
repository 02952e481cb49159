/*
 * Calls methods by name on components and checks what arrives, using a target that writes each
 * call and its argument into a list. Arguments come either from values stored in the call or from
 * a payload given at invocation. Refused calls show up as error lines, so the tests compare the
 * target's list and the log together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/transform.h"
#include "engine/data/data_test.h"
#include "engine/data/instantiate.h"
#include "engine/data/method_call.h"
#include "engine/data/persistent_call.h"
#include "engine/data/resources.h"

namespace {

using Engine::CallArgumentMode;
using Engine::GameObject;
using Engine::PersistentCall;
using Testing::TestHolder;
using Testing::TestPayload;
using ::testing::ElementsAre;

class CallsTest : public Testing::DataTest {
 protected:
  // Created on first use and the same object afterwards, so its list of calls grows over a test
  // unless it is cleared.
  TestHolder& holder() {
    if (!holder_) holder_ = GameObject::Create("Target")->AddComponent<TestHolder>();
    return *holder_;
  }

 private:
  TestHolder* holder_ = nullptr;
};

struct CallCase {
  const char* label;
  PersistentCall call;
  std::any payload;
  const char* expected;
};

TEST_F(CallsTest, PersistentCallPassesEachArgumentMode) {
  // Fills in the stored argument for each type whatever the mode, so a call that picked the wrong
  // one would show. The target is left for the loop to set.
  const auto make = [](const char* method, CallArgumentMode mode) {
    PersistentCall call;
    call.method = method;
    call.mode = mode;
    call.boolArgument = true;
    call.intArgument = 3;
    call.floatArgument = 1.5f;
    call.stringArgument = "fixed";
    return call;
  };
  // The first case passes a payload that mode None must drop. A payload has to hold the
  // parameter's type, except that an int is accepted for a float: 2 arrives as 2.000000.
  const CallCase cases[] = {
      {"none", make("Jump", CallArgumentMode::None), std::any(7), "Jump"},
      {"bool", make("SetFlag", CallArgumentMode::Bool), {}, "SetFlag 1"},
      {"int", make("AddCount", CallArgumentMode::Int), {}, "AddCount 3"},
      {"float", make("SetSpeed", CallArgumentMode::Float), {}, "SetSpeed 1.500000"},
      {"string", make("SetLabel", CallArgumentMode::String), {}, "SetLabel fixed"},
      {"record payload", make("TakePayload", CallArgumentMode::Payload), TestPayload{5}, "TakePayload 5"},
      {"int payload", make("AddCount", CallArgumentMode::Payload), std::any(9), "AddCount 9"},
      {"string payload", make("SetLabel", CallArgumentMode::Payload), std::string("hello"), "SetLabel hello"},
      {"int payload to float", make("SetSpeed", CallArgumentMode::Payload), std::any(2), "SetSpeed 2.000000"},
  };
  // Taken by copy because the table is const and the target is written into the call.
  for (CallCase c : cases) {
    SCOPED_TRACE(c.label);
    holder().calls.clear();
    c.call.target = &holder();
    c.call.Invoke(c.payload);
    EXPECT_THAT(holder().calls, ElementsAre(c.expected));
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CallsTest, MismatchedUnknownAndFailingCallsAreReported) {
  // These three are refused before the method runs, which the empty list below confirms.
  EXPECT_FALSE(Engine::CallMethod(holder(), "AddCount", std::string("three")));
  EXPECT_FALSE(Engine::CallMethod(holder(), "TakePayload"));
  EXPECT_FALSE(Engine::CallMethod(holder(), "Fly"));
  EXPECT_TRUE(holder().calls.empty());
  // True although the method throws: it was found and called, and the exception ends up in the log
  // instead of reaching the caller.
  EXPECT_TRUE(Engine::CallMethod(holder(), "Explode"));
  // The long type name is how libstdc++ spells std::string; another standard library would give a
  // different text.
  EXPECT_THAT(Errors(), ElementsAre("Testing::TestHolder.AddCount takes a int, not std::__cxx11::basic_string<char, "
                                    "std::char_traits<char>, std::allocator<char> >",
                                    "Testing::TestHolder.TakePayload takes a TestPayload, not nothing",
                                    "Testing::TestHolder has no method 'Fly'",
                                    "Exception in Testing::TestHolder.Explode: boom"));
}

TEST_F(CallsTest, DestroyedTargetIsSkippedSilently) {
  PersistentCall call;
  call.target = &holder();
  call.method = "Jump";
  Engine::Destroy(&holder());
  // No frame has run since Destroy, so the call itself must notice that its target is gone. A
  // target never set is treated the same way.
  call.Invoke();
  PersistentCall unset;
  unset.method = "Jump";
  unset.Invoke();
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CallsTest, MethodsOfADeclaredBaseServeTheSubtype) {
  auto* special = GameObject::Create("Special")->AddComponent<Testing::TestSpecialHolder>();
  EXPECT_TRUE(Engine::CallMethod(*special, "AddCount", 4));
  EXPECT_THAT(special->calls, ElementsAre("AddCount 4"));
}

TEST_F(CallsTest, AnimationEventsReachEveryComponentThatHasTheMethod) {
  GameObject* model = GameObject::Create("Model");
  auto* first = model->AddComponent<TestHolder>();
  // Has no SetLabel, so it is passed over and not counted in the result of 2.
  model->AddComponent<Testing::TestRecorder>();
  auto* second = model->AddComponent<TestHolder>();
  EXPECT_EQ(Engine::CallMethodOnComponents(*model, "SetLabel", std::string("step")), 2);
  EXPECT_THAT(first->calls, ElementsAre("SetLabel step"));
  EXPECT_THAT(second->calls, ElementsAre("SetLabel step"));
  // Unlike CallMethod, a name that no component knows is not an error here.
  EXPECT_EQ(Engine::CallMethodOnComponents(*model, "Nothing"), 0);
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CallsTest, CallsWrittenInAPrefabTargetTheCopy) {
  GameObject* copy = Engine::Instantiate(Engine::Resources::Load<GameObject>("Tests/Prefabs/Holder"));
  Engine::InvokePersistentCalls(copy->GetComponent<TestHolder>()->onFire);
  // Looked up in the copy, so the entry proves that the stored target was redirected to the copy's
  // own Body.
  TestHolder* body = copy->transform().Find("Body")->gameObject().GetComponent<TestHolder>();
  EXPECT_THAT(body->calls, ElementsAre("AddCount 3"));
}

}  // namespace
