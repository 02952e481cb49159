#include "tools/solver/level_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <queue>
#include <set>
#include <string>
#include <utility>

#include "tools/solver/play_world.h"

namespace Solver {
namespace {

// The fans of directions tried after the aims at the enemies, coarse then fine (degrees).
constexpr float CoarseStep = 22.5f;
constexpr float FineStep = 7.5f;
// Besides the aim at an enemy's chest, aims this far to either side (degrees).
constexpr float EnemyAside = 4.0f;
// Aims closer than this to one already tried are left out.
constexpr float SameAim = 1.0f;

// An idle state reached by a line of shots, with the aims to try from it.
struct Node {
  std::vector<float> shots;
  int live = 0;
  // Each aim with its tier: 0 at or beside an enemy, 1 the coarse fan, 2 the fine fan.
  std::vector<std::pair<float, int>> aims;
};

// One aim of one node, waiting to be tried.
struct Try {
  int node = 0;
  std::size_t aim = 0;
  int live = 0;
  int tier = 0;
  std::size_t depth = 0;
};

// Fewest enemies left first, then aims at enemies before the fans, then the shorter line,
// then the node found first and its aims in order.
struct Later {
  bool operator()(const Try& a, const Try& b) const {
    if (a.live != b.live) return a.live > b.live;
    if (a.tier != b.tier) return a.tier > b.tier;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.node != b.node) return a.node > b.node;
    return a.aim > b.aim;
  }
};

float AngleTo(Engine::Vector3 from, Engine::Vector3 to) {
  return std::atan2(to.y - from.y, to.x - from.x) * 180.0f / std::numbers::pi_v<float>;
}

bool Near(float a, float b) {
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(d, 360.0f - d) < SameAim;
}

// The aims worth trying from a state: at and beside each live enemy, then the two fans.
std::vector<std::pair<float, int>> Aims(const LevelState& state) {
  std::vector<std::pair<float, int>> aims;
  const auto add = [&aims](float angle, int tier) {
    for (const auto& [a, t] : aims)
      if (Near(a, angle)) return;
    aims.emplace_back(angle, tier);
  };
  for (const Engine::Vector3 enemy : state.liveEnemies)
    for (const float aside : {0.0f, -EnemyAside, EnemyAside}) add(AngleTo(state.chest, enemy) + aside, 0);
  for (float a = 0.0f; a < 360.0f; a += CoarseStep) add(a, 1);
  for (float a = 0.0f; a < 360.0f; a += FineStep) add(a, 2);
  return aims;
}

// Plays `line` from a retry: true when every shot but the last ends idle and the last meets
// the goal.
bool Confirm(PlayWorld& world, const std::vector<float>& line, ShotOutcome goal, int& shotsPlayed) {
  if (!world.Reset()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    ++shotsPlayed;
    if (world.Shoot(line[i]) != (i + 1 == line.size() ? goal : ShotOutcome::Idle)) return false;
  }
  return true;
}

}  // namespace

LevelSolver::LevelSolver(std::filesystem::path assets, int templateNumber, Options options)
    : assets_(std::move(assets)), templateNumber_(templateNumber), options_(options) {}

Solution LevelSolver::Solve() const {
  const auto started = std::chrono::steady_clock::now();
  Solution solution;
  std::vector<Node> nodes;
  const auto finish = [&]() -> Solution {
    solution.nodes = static_cast<int>(nodes.size());
    solution.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return solution;
  };
  PlayWorld world(assets_, templateNumber_, options_.onAttempt);
  if (!world.ready()) return finish();
  const ShotOutcome goal = options_.goal == Goal::Win ? ShotOutcome::Won : ShotOutcome::Lost;

  std::set<std::string> seen;
  std::priority_queue<Try, std::vector<Try>, Later> open;
  // Adds the state as a node unless it was seen; its index, or -1.
  const auto add = [&](std::vector<float> shots, const LevelState& state) {
    if (!seen.insert(state.Key()).second || static_cast<int>(shots.size()) >= options_.maxShots) return -1;
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(Node{std::move(shots), state.LiveCount(), Aims(state)});
    const Node& node = nodes.back();
    for (std::size_t i = 0; i < node.aims.size(); ++i)
      open.push(Try{index, i, node.live, node.aims[i].second, node.shots.size()});
    return index;
  };
  add({}, world.State());
  // The node whose state the world stands in, if any (the start, freshly set up).
  int at = 0;

  while (!open.empty() && solution.shotsPlayed < options_.budget) {
    const Try next = open.top();
    open.pop();
    const Node& node = nodes[static_cast<std::size_t>(next.node)];
    // Bring the world to the node's state: a reset and its line again.
    if (at != next.node) {
      if (!world.Reset()) return finish();
      at = -1;
      bool replayed = true;
      for (const float shot : node.shots) {
        ++solution.shotsPlayed;
        replayed = replayed && world.Shoot(shot) == ShotOutcome::Idle;
        if (!replayed) break;
      }
      if (!replayed) continue;
      at = next.node;
    }
    const float aim = node.aims[next.aim].first;
    ++solution.shotsPlayed;
    const ShotOutcome outcome = world.Shoot(aim);
    if (outcome == ShotOutcome::NoMove) continue;
    at = -1;
    std::vector<float> line = node.shots;
    line.push_back(aim);
    // A line found by going on from states reached without a retry is played once more from
    // a retry, as a replay will play it; small differences of a long run may have changed it.
    if (outcome == goal && (line.size() == 1 || Confirm(world, line, goal, solution.shotsPlayed))) {
      solution.found = true;
      solution.shots = std::move(line);
      return finish();
    }
    if (outcome == goal) {
      at = -1;
      continue;
    }
    // The world now stands in the new node's state: its tries need no replay.
    if (outcome == ShotOutcome::Idle) at = add(std::move(line), world.State());
  }
  return finish();
}

}  // namespace Solver
