#pragma once

#include <filesystem>
#include <functional>
#include <vector>

namespace Solver {

// What a search looks for: a line of shots that wins the level, or one that loses it.
enum class Goal { Win, Lose };

struct Solution {
  bool found = false;
  // The shots' angles in degrees from +x, counter-clockwise, each played from the idle before.
  std::vector<float> shots;
  // Distinct idle states reached, and shots played in all (replays of a line included).
  int nodes = 0;
  int shotsPlayed = 0;
  double seconds = 0.0;
};

// Searches a level template for a line of shots. From the hero's idle at the start it tries
// aims (first at and beside each enemy still alive, then a fan of directions, then a finer
// fan), plays each to the next idle, the win or the death, and goes on from the idle states it
// has not seen, best first (fewest enemies left, then aims at enemies before the fans, then
// fewest shots; of tries as good, one from the state the world stands in), until the goal is
// met or the budget is spent. A try from another state than the one the world stands in
// starts from a retry of the level and replays the line that led there. A search for a loss
// also aims at the ground beside each enemy and at each killing prop, and after each shot
// lets the hero stand still for a while and while he is warned of a danger.
class LevelSolver {
 public:
  struct Options {
    Goal goal = Goal::Win;
    int maxShots = 6;
    // Shots played in all before the search gives up.
    int budget = 3000;
    // Called at the start of every attempt (the set-up and each retry), before the first shot:
    // a place to add to the level what its data cannot say yet, such as a test's hazard.
    std::function<void()> onAttempt;
  };

  LevelSolver(std::filesystem::path assets, int templateNumber, Options options);
  LevelSolver(std::filesystem::path assets, int templateNumber) : LevelSolver(std::move(assets), templateNumber, Options()) {}

  Solution Solve() const;

 private:
  std::filesystem::path assets_;
  int templateNumber_;
  Options options_;
};

}  // namespace Solver
