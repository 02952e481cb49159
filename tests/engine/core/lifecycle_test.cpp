/*
 * Pins down the order in which components receive their lifecycle calls as objects are created,
 * switched, reparented, destroyed and moved between scenes. Recorder components append "name.Hook"
 * entries to a journal shared by the fixture, and each test compares that journal with an exact
 * sequence. Awake, OnEnable and OnDisable run inside the call that causes them, while Start and
 * the updates wait for a Step. Destroy takes effect for lookups at once but sends its hooks at the
 * end of the frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/diagnostics/debug.h"
#include "engine/core/recorder.h"
#include "support/engine_fixture.h"

namespace {

using Engine::GameObject;
using ::testing::ElementsAre;
using Testing::Recorder;

class LifecycleTest : public Testing::EngineTest {
 protected:
  std::vector<std::string> journal;
  // Hands over the entries and leaves the journal empty, so the next check sees only what happened
  // since. Tests also call it just to discard the setup calls.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentAndStartWaitsForTheNextFrame) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(journal, "a");
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));
  // Start runs once, in the first frame and ahead of that frame's Update. The second Step shows
  // that it isn't repeated.
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentUnderAnInactiveParentAwakesAtItsFirstActivation) {
  GameObject* parent = GameObject::Create("parent");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", &parent->transform());
  // The child's own active flag is on, but the inactive parent holds back even Awake. The Step
  // shows that a frame doesn't trigger it either.
  child->AddComponent<Recorder>(journal, "child");
  Step();
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(child->activeInHierarchy());

  parent->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("child.Awake", "child.OnEnable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("child.Start", "child.Update", "child.LateUpdate"));
}

TEST_F(LifecycleTest, ActivationAwakensTheWholeSubtreeBeforeAnyOnEnable) {
  GameObject* root = GameObject::Create("root");
  root->SetActive(false);
  root->AddComponent<Recorder>(journal, "root");
  GameObject* child = GameObject::Create("child", &root->transform());
  child->AddComponent<Recorder>(journal, "child");
  root->SetActive(true);
  // Activation makes two passes over the subtree, parent before child in each. An OnEnable can
  // therefore rely on Awake having run on the other components of the subtree.
  EXPECT_THAT(Take(), ElementsAre("root.Awake", "child.Awake", "root.OnEnable", "child.OnEnable"));
}

TEST_F(LifecycleTest, StartIsKeptWhileInactiveAndRunsOnTheFrameAfterActivation) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(journal, "a");
  // Awake has already run, but Start is still pending. It must survive the idle frames, and
  // activation itself sends only OnEnable.
  go->SetActive(false);
  Take();
  Step();
  Step();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("a.OnEnable"));
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

// One change to a parent, its child and the recorder on that child, with the exact hooks it should
// send. The name is used unchanged as the test name, so it must be unique and contain no spaces.
struct ActivityCase {
  const char* name;
  std::function<void(GameObject& parent, GameObject& child, Recorder& recorder)> change;
  std::vector<std::string> expected;
};

class ActivityChangeTest : public LifecycleTest, public ::testing::WithParamInterface<ActivityCase> {};

TEST_P(ActivityChangeTest, SendsOnEnableAndOnDisableOnEachChange) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->transform());
  Recorder* recorder = child->AddComponent<Recorder>(journal, "c");
  // Drops the Awake and OnEnable of the setup, so only the effect of the change is compared.
  Take();
  GetParam().change(*parent, *child, *recorder);
  EXPECT_EQ(Take(), GetParam().expected);
}

// A hook is sent only when the component's effective state flips. That state needs the component
// enabled and its object and all parents active, so a change hidden by another switch sends
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActivityChangeTest,
    ::testing::Values(
        ActivityCase{"ActivateActive", [](GameObject&, GameObject& c, Recorder&) { c.SetActive(true); }, {}},
        ActivityCase{"DeactivateSelf", [](GameObject&, GameObject& c, Recorder&) { c.SetActive(false); },
                     {"c.OnDisable"}},
        ActivityCase{"DeactivateParent", [](GameObject& p, GameObject&, Recorder&) { p.SetActive(false); },
                     {"c.OnDisable"}},
        ActivityCase{"OffAndOn",
                     [](GameObject&, GameObject& c, Recorder&) {
                       c.SetActive(false);
                       c.SetActive(true);
                     },
                     {"c.OnDisable", "c.OnEnable"}},
        ActivityCase{"ParentOffWhileChildOff",
                     [](GameObject& p, GameObject& c, Recorder&) {
                       // The child's own flag is off first, so switching the parent off and on
                       // leaves it inactive and adds no hooks.
                       c.SetActive(false);
                       p.SetActive(false);
                       p.SetActive(true);
                     },
                     {"c.OnDisable"}},
        ActivityCase{"DisableBehaviour", [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(false); },
                     {"c.OnDisable"}},
        ActivityCase{"DisableTwice",
                     [](GameObject&, GameObject&, Recorder& r) {
                       // The second call changes nothing and must not send OnDisable again.
                       r.SetEnabled(false);
                       r.SetEnabled(false);
                     },
                     {"c.OnDisable"}},
        ActivityCase{"DisabledBehaviourOnInactiveObject",
                     [](GameObject&, GameObject& c, Recorder& r) {
                       c.SetActive(false);
                       // With the object inactive, neither of these two switches sends a hook. The
                       // component ends up enabled, so reactivating the object sends the single
                       // OnEnable.
                       r.SetEnabled(false);
                       r.SetEnabled(true);
                       c.SetActive(true);
                     },
                     {"c.OnDisable", "c.OnEnable"}},
        ActivityCase{"ReparentUnderInactive",
                     [](GameObject&, GameObject& c, Recorder&) {
                       GameObject* off = GameObject::Create("off");
                       off->SetActive(false);
                       // Moving under an inactive parent disables the child. Moving back to the
                       // root enables it again, because its own flag was never cleared.
                       c.transform().SetParent(&off->transform());
                       c.transform().SetParent(nullptr);
                     },
                     {"c.OnDisable", "c.OnEnable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, AnExceptionInOneUpdateIsLoggedAndTheNextComponentStillUpdates) {
  GameObject* go = GameObject::Create("a");
  Recorder* thrower = go->AddComponent<Recorder>(journal, "first");
  go->AddComponent<Recorder>(journal, "second");
  // The exception is caught per component and logged with the type, the method and the message.
  // The thrower isn't disabled by it and still gets LateUpdate in the same frame.
  thrower->onUpdate = [] { throw std::runtime_error("boom"); };
  Step();
  EXPECT_THAT(journal, ::testing::Contains("second.Update"));
  EXPECT_TRUE(log().Contains("Exception in Testing::Recorder.Update: boom"));
  EXPECT_THAT(journal, ::testing::Contains("first.LateUpdate"));
}

TEST_F(LifecycleTest, DestroyedObjectReadsNullAtOnceAndIsFreedAtTheEndOfTheFrame) {
  GameObject* go = GameObject::Create("a");
  GameObject* child = GameObject::Create("child", &go->transform());
  Engine::Ref<Recorder> ref = child->AddComponent<Recorder>(journal, "c");
  Engine::Ref<GameObject> objectRef = go;
  Step();
  Take();

  // Only marks the object and its children as destroyed. Refs read null and searches skip them
  // from here on, but the memory stays until the end of the frame, which is why the raw pointer
  // can still be used just below.
  Engine::Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_THROW(ref->enabled(), Engine::MissingReferenceError);
  EXPECT_EQ(go->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_TRUE(Take().empty()) << "hooks wait for the end of the frame";

  // The marked component gets no update in this frame, only its closing hooks, with OnDisable
  // before OnDestroy.
  Step();
  EXPECT_THAT(Take(), ElementsAre("c.OnDisable", "c.OnDestroy"));
  EXPECT_TRUE(runtime().activeScene().roots().empty());
}

TEST_F(LifecycleTest, DestroyedInUpdateGetsNoFurtherCallsThatFrame) {
  GameObject* go = GameObject::Create("a");
  Recorder* first = go->AddComponent<Recorder>(journal, "first");
  Recorder* second = go->AddComponent<Recorder>(journal, "second");
  // Destroyed while the update pass is running and before its own turn, so it misses both Update
  // and LateUpdate. Its Start is still in the journal because all Starts run before the first
  // Update.
  first->onUpdate = [second] { Engine::Destroy(second); };
  Step();
  EXPECT_THAT(journal, ElementsAre("first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable", "first.Start",
                                   "second.Start", "first.Update", "first.LateUpdate", "second.OnDisable",
                                   "second.OnDestroy"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject* go = GameObject::Create("a");
  Recorder* first = go->AddComponent<Recorder>(journal, "first");
  bool added = false;
  first->onUpdate = [&] {
    // The flag makes this happen only once; otherwise each frame would add another component.
    if (!std::exchange(added, true)) go->AddComponent<Recorder>(journal, "late");
  };
  Step();
  // Discards the first frame, including the Awake and OnEnable the new component received inside
  // AddComponent. Its Start shows up only in the next frame, ahead of every Update.
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("late.Start", "first.Update", "late.Update", "first.LateUpdate", "late.LateUpdate"));
}

TEST_F(LifecycleTest, SwitchesDuringAPassReachTheComponentsStillAheadOfIt) {
  GameObject* go = GameObject::Create("a");
  Recorder* early = go->AddComponent<Recorder>(journal, "early");
  Recorder* switcher = go->AddComponent<Recorder>(journal, "switcher");
  Recorder* late = go->AddComponent<Recorder>(journal, "late");
  Step();
  early->SetEnabled(false);
  late->SetEnabled(false);
  Take();
  // Switched on from the middle of the pass: the one behind it waits, the one ahead runs.
  switcher->onUpdate = [&] {
    // The pass has already gone by this component, so it gets no Update in this frame. LateUpdate
    // is a separate pass that starts later, so it does get that one.
    early->SetEnabled(true);
    late->SetEnabled(true);
    switcher->onUpdate = nullptr;
  };
  Step();
  EXPECT_THAT(Take(), ElementsAre("switcher.Update", "early.OnEnable", "late.OnEnable", "late.Update",
                                  "early.LateUpdate", "switcher.LateUpdate", "late.LateUpdate"));
  // Switched off and on again before its first frame: one Start.
  Recorder* fresh = go->AddComponent<Recorder>(journal, "fresh");
  // Start is still pending here, and switching off and on must not queue it twice.
  fresh->SetEnabled(false);
  fresh->SetEnabled(true);
  Take();
  Step();
  // Updates follow the order in which the components were added. Those that were disabled and
  // enabled again keep their old places and don't move to the end.
  EXPECT_THAT(Take(), ElementsAre("fresh.Start", "early.Update", "switcher.Update", "late.Update", "fresh.Update",
                                  "early.LateUpdate", "switcher.LateUpdate", "late.LateUpdate", "fresh.LateUpdate"));
}

TEST_F(LifecycleTest, UnsetRefThrowsOnUseAndComparesNull) {
  Engine::Ref<Recorder> ref;
  // Testing an unset ref or comparing it with null is allowed; only using it throws.
  EXPECT_FALSE(ref);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_THROW(*ref, Engine::MissingReferenceError);
}

TEST_F(LifecycleTest, TheTransformCannotBeDestroyed) {
  GameObject* go = GameObject::Create("a");
  // The request is refused with a log entry, and the object stays alive after the frame in which
  // it would have been freed.
  Engine::Destroy(&go->transform());
  Step();
  EXPECT_TRUE(go->alive());
  EXPECT_TRUE(log().Contains("Destroying the transform component is not allowed"));
}

TEST_F(LifecycleTest, DestroyImmediateFreesAtOnceAndALaterFrameIsSafe) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>(journal, "a");
  Engine::Destroy(go);
  // The object is already waiting for the end of the frame when it is freed here. Its hooks must
  // run just once, and the pending entry must be gone by the next Step, which would otherwise
  // reach freed memory. From here on the pointer must not be used.
  Engine::DestroyImmediate(go);
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, KeptObjectsSurviveUnloadingTheirScene) {
  GameObject* kept = GameObject::Create("kept");
  GameObject* dropped = GameObject::Create("dropped");
  Engine::Ref<GameObject> keptRef = kept, droppedRef = dropped;
  // Moves the object into a separate scene named "DontDestroyOnLoad", so unloading its old scene
  // doesn't reach it.
  Engine::DontDestroyOnLoad(kept);
  // Created before the unload so that there is a scene to make active afterwards.
  Engine::Scene& next = runtime().CreateScene("Next");
  runtime().UnloadScene(runtime().activeScene());
  runtime().SetActiveScene(next);
  // The refs are read only after a full frame, so any destruction left for the end of the frame is
  // done by then.
  Step();
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(droppedRef);
  EXPECT_EQ(kept->scene()->name(), "DontDestroyOnLoad");
}

}  // namespace
