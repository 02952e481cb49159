#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/system.h"
#include "support/engine_fixture.h"

namespace {

std::vector<std::string> calls;

// Has the task phase's hook only.
struct TaskSystem final : Engine::System {
  explicit TaskSystem(Engine::Runtime&) {}
  void OnTasks() override { calls.push_back("tasks"); }
};

// Makes the task system from its own task hook, the first time.
struct MakerSystem final : Engine::System {
  explicit MakerSystem(Engine::Runtime& runtime) : runtime(runtime) {}
  void OnTasks() override {
    calls.push_back("maker");
    runtime.GetSystem<TaskSystem>();
  }
  Engine::Runtime& runtime;
};

// Gets its drawing hook from the class it derives from.
struct DrawingBase : Engine::System {
  void OnRender() override { calls.push_back("render"); }
};
struct DrawingSystem final : DrawingBase {
  explicit DrawingSystem(Engine::Runtime&) {}
};

class SystemPhasesTest : public Testing::EngineTest {
 protected:
  SystemPhasesTest() { calls.clear(); }
};

// Each phase calls the systems with a hook for it, also one inherited, in the order they were
// made; a system made by a hook is reached in the same pass.
TEST_F(SystemPhasesTest, EachPhaseCallsTheSystemsWithItsHookInTheOrderMade) {
  runtime().GetSystem<DrawingSystem>();
  runtime().GetSystem<MakerSystem>();
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"maker", "tasks", "render"}));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"maker", "tasks", "render", "maker", "tasks", "render"}));
}

}  // namespace
