/*
 * Runs the solver on each template number found under the assets folder, one parameterised test
 * per number, and checks the line it returns and the captured error log. A plain test beside it
 * pins down the number list that those parameters come from.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "tools/solver/level_solver.h"
#include "tools/solver/template_list.h"

namespace {

const std::filesystem::path Assets = WEBSWING_SOURCE_DIR "/assets";

// The solver against every level template there is: each must be won, without a data fault.
class LevelSolverTest : public Testing::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelSolverTest, WinsTheTemplate) {
  const Solver::Solution solution = Solver::LevelSolver(Assets, GetParam()).Solve();
  ASSERT_TRUE(solution.found) << "after " << solution.nodes << " states and " << solution.shotsPlayed << " shots";
  EXPECT_FALSE(solution.shots.empty());
  EXPECT_GE(solution.shotsPlayed, static_cast<int>(solution.shots.size()));
  // The message after the check is evaluated only on failure, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Messages(Engine::LogType::Error).empty()) << log().Messages(Engine::LogType::Error).front();
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, LevelSolverTest, ::testing::ValuesIn(Solver::TemplateNumbers(Assets)));

TEST(TemplateListTest, ListsTheNumberedTemplatesInOrder) {
  const std::vector<int> numbers = Solver::TemplateNumbers(Assets);
  ASSERT_GE(numbers.size(), 3u);
  // The numbers must run from 1 without a gap: index 0 holds 1, index 1 holds 2.
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
  EXPECT_TRUE(Solver::TemplateNumbers("/nonexistent").empty());
}

}  // namespace
