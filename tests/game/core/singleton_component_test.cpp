/*
 * Exercises the lookup, registration and replacement rules of SingletonComponent with two small
 * services. ProbeService keeps the base Awake, which registers it, while SilentService overrides
 * Awake with nothing and so leaves Instance() to search the scene. Instance() returns the known
 * one, else one found in the scene, else one it makes.
 */
#include <gtest/gtest.h>

#include "engine/core/object_functions.h"
#include "game/core/singleton_component.h"
#include "support/engine_fixture.h"

namespace {

struct ProbeService : Korvo::SingletonComponent<ProbeService> {
  // Counts Start calls, so a test can tell that the surviving instance started exactly once.
  int starts = 0;
  void Start() override { ++starts; }
};

// A service that does not register itself on waking: only a search of the scene can reach it.
struct SilentService : Korvo::SingletonComponent<SilentService> {
  void Awake() override {}
};

class SingletonComponentTest : public Testing::EngineTest {};

TEST_F(SingletonComponentTest, WithNoneAnInstanceIsMadeOnAnObjectNamedAfterTheClassAndKept) {
  ProbeService* service = ProbeService::Instance();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->gameObject().name(), "ProbeService");
  EXPECT_EQ(service->gameObject().scene(), &runtime().dontDestroyOnLoadScene());
  EXPECT_EQ(ProbeService::Instance(), service);
  EXPECT_TRUE(ProbeService::IsInstanceExisting());
}

TEST_F(SingletonComponentTest, OneInTheSceneIsFound) {
  Engine::GameObject* holder = Engine::GameObject::Create("Services");
  // The object is made inactive before the component is added, because Awake would otherwise run
  // at once and register the service.
  holder->SetActive(false);
  ProbeService* placed = holder->AddComponent<ProbeService>();
  EXPECT_FALSE(ProbeService::IsInstanceExisting()) << "not awake while inactive";
  holder->SetActive(true);
  EXPECT_EQ(ProbeService::Instance(), placed);
}

TEST_F(SingletonComponentTest, AnUnregisteredOneActiveInTheSceneIsFoundAndKept) {
  // This inactive decoy must be passed over by the search; only the active one created after it
  // may be returned.
  Engine::GameObject* hidden = Engine::GameObject::Create("Hidden");
  hidden->SetActive(false);
  hidden->AddComponent<SilentService>();
  Engine::GameObject* holder = Engine::GameObject::Create("Services");
  SilentService* placed = holder->AddComponent<SilentService>();
  EXPECT_EQ(SilentService::Instance(), placed) << "found, not made anew";
  EXPECT_EQ(SilentService::Instance(), placed);
  // Being found by Instance() also moves the holder to the scene that outlives level loads,
  // although its own Awake did nothing.
  EXPECT_EQ(holder->scene(), &runtime().dontDestroyOnLoadScene());
  EXPECT_EQ(Engine::FindObjectsOfType<SilentService>().size(), 1u) << "no new one was made";
}

TEST_F(SingletonComponentTest, ALaterDuplicateDestroysItsObjectAndNeverStarts) {
  ProbeService* first = Engine::GameObject::Create("first")->AddComponent<ProbeService>();
  Engine::GameObject* second = Engine::GameObject::Create("second");
  // Refs are held because both the component and its object are destroyed during Step; a Ref then
  // reads false, where a raw pointer would dangle.
  Engine::Ref<ProbeService> duplicate = second->AddComponent<ProbeService>();
  Engine::Ref<Engine::GameObject> secondRef = second;
  Step();
  EXPECT_FALSE(duplicate);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(ProbeService::Instance(), first);
}

TEST_F(SingletonComponentTest, ADestroyedInstanceReadsAbsentAndIsReplaced) {
  ProbeService* first = ProbeService::Instance();
  // Immediate destruction lets the next line see the instance gone without stepping a frame.
  Engine::DestroyImmediate(&first->gameObject());
  EXPECT_FALSE(ProbeService::IsInstanceExisting());
  ProbeService* second = ProbeService::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->alive());
}

TEST_F(SingletonComponentTest, WithTheFlagOffTheObjectStaysInItsScene) {
  Engine::GameObject* holder = Engine::GameObject::Create("Services");
  holder->SetActive(false);
  // The flag has to be cleared while the object is still inactive, since it is read when the
  // service wakes on activation.
  holder->AddComponent<ProbeService>()->dontDestroyOnLoad = false;
  holder->SetActive(true);
  EXPECT_EQ(holder->scene(), &runtime().activeScene());
}

}  // namespace
