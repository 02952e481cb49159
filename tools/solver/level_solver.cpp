#include "tools/solver/level_solver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <queue>
#include <map>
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
// For a loss, aims at the ground this far before and behind an enemy (world units): inside a
// fighter's reach, clear of its body.
constexpr float BlowReach = 0.6f;
// Aims closer than this to one already tried are left out.
constexpr float SameAim = 1.0f;

// An idle state reached by a line of shots, with the aims to try from it.
struct Node {
  std::vector<float> shots;
  int live = 0;
  // Each aim with its tier: 0 at or beside an enemy, 1 the coarse fan, 2 the fine fan; in
  // order of tier, and tried in that order.
  std::vector<std::pair<float, int>> aims;
  // The first aim not tried yet.
  std::size_t untried = 0;
};

// One aim of one node, waiting to be tried.
struct Try {
  int node = 0;
  std::size_t aim = 0;
  int live = 0;
  int tier = 0;
  std::size_t depth = 0;
};

// Fewest enemies left first (a search for a loss leaves that out: a killed enemy brings it no
// nearer), then aims at enemies before the fans, then the shorter line, then the node found
// first and its aims in order.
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

// The aims worth trying from a state: at and beside each live enemy (for a loss also at the
// ground just before and behind it, where its blows fall, and at each hazard), then the two fans.
std::vector<std::pair<float, int>> Aims(const LevelState& state, Goal goal) {
  std::vector<std::pair<float, int>> aims;
  const auto add = [&aims](float angle, int tier) {
    for (const auto& [a, t] : aims)
      if (Near(a, angle)) return;
    aims.emplace_back(angle, tier);
  };
  if (goal == Goal::Lose) {
    for (const Engine::Vector3 feet : state.liveFeet)
      for (const float aside : {-BlowReach, BlowReach}) add(AngleTo(state.chest, feet + Engine::Vector3(aside, 0.0f, 0.0f)), 0);
    for (const Engine::Vector3 hazard : state.hazards) add(AngleTo(state.chest, hazard), 0);
  }
  for (const Engine::Vector3 enemy : state.liveEnemies)
    for (const float aside : {0.0f, -EnemyAside, EnemyAside}) add(AngleTo(state.chest, enemy) + aside, 0);
  for (float a = 0.0f; a < 360.0f; a += CoarseStep) add(a, 1);
  for (float a = 0.0f; a < 360.0f; a += FineStep) add(a, 2);
  return aims;
}

// A shot; looking for a loss, the hero then holds still while he is warned of a danger (a
// player who does not react), which may be what kills him.
ShotOutcome Play(PlayWorld& world, float angle, Goal goal) {
  const ShotOutcome outcome = world.Shoot(angle);
  return goal == Goal::Lose && outcome == ShotOutcome::Idle ? world.HoldStill() : outcome;
}

// Plays `line` from a retry: true when every shot but the last ends idle and the last meets
// the goal.
bool Confirm(PlayWorld& world, const std::vector<float>& line, Goal goal, int& shotsPlayed) {
  const ShotOutcome end = goal == Goal::Win ? ShotOutcome::Won : ShotOutcome::Lost;
  if (!world.Reset()) return false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    ++shotsPlayed;
    if (Play(world, line[i], goal) != (i + 1 == line.size() ? end : ShotOutcome::Idle)) return false;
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

  // The node of each state seen, by key (-1 for a state reached with a line too long to go on).
  std::map<std::string, int> seen;
  std::priority_queue<Try, std::vector<Try>, Later> open;
  // The node of the state, added unless it was seen; -1 when the line is too long to go on.
  const auto add = [&](std::vector<float> shots, const LevelState& state) {
    const auto [known, added] = seen.try_emplace(state.Key(), -1);
    if (!added || static_cast<int>(shots.size()) >= options_.maxShots) return known->second;
    const int index = static_cast<int>(nodes.size());
    known->second = index;
    nodes.push_back(Node{std::move(shots), state.LiveCount(), Aims(state, options_.goal)});
    const Node& node = nodes.back();
    for (std::size_t i = 0; i < node.aims.size(); ++i)
      open.push(Try{index, i, options_.goal == Goal::Win ? node.live : 0, node.aims[i].second, node.shots.size()});
    return index;
  };
  add({}, world.State());
  // The node whose state the world stands in, if any (the start, freshly set up).
  int at = 0;

  while (solution.shotsPlayed < options_.budget) {
    // Tries of a node are made in its aims' order: the queue's entries of aims tried since are
    // spent.
    while (!open.empty() && open.top().aim < nodes[static_cast<std::size_t>(open.top().node)].untried) open.pop();
    if (open.empty()) break;
    Try next = open.top();
    // Of tries as good as the best, one from the node the world stands in needs no replay.
    if (at >= 0) {
      const Node& here = nodes[static_cast<std::size_t>(at)];
      const int live = options_.goal == Goal::Win ? here.live : 0;
      if (here.untried < here.aims.size() && live == next.live && here.aims[here.untried].second == next.tier &&
          here.shots.size() <= next.depth + 1)
        next = Try{at, here.untried, live, next.tier, here.shots.size()};
    }
    Node& node = nodes[static_cast<std::size_t>(next.node)];
    node.untried = next.aim + 1;
    // Bring the world to the node's state: a reset and its line again.
    if (at != next.node) {
      if (!world.Reset()) return finish();
      at = -1;
      bool replayed = true;
      for (const float shot : node.shots) {
        ++solution.shotsPlayed;
        replayed = replayed && Play(world, shot, options_.goal) == ShotOutcome::Idle;
        if (!replayed) break;
      }
      if (!replayed) continue;
      at = next.node;
    }
    const float aim = node.aims[next.aim].first;
    ++solution.shotsPlayed;
    const ShotOutcome outcome = Play(world, aim, options_.goal);
    // The world no longer stands in the node's state, even after a try in which nothing moved
    // (the frames waited for a move ran on, and a body still falling has gone on): the next try
    // replays its line.
    at = -1;
    if (outcome == ShotOutcome::NoMove) continue;
    std::vector<float> line = node.shots;
    line.push_back(aim);
    // A line found by going on from states reached without a retry is played once more from
    // a retry, as a replay will play it; small differences of a long run may have changed it.
    if (outcome == goal && (line.size() == 1 || Confirm(world, line, options_.goal, solution.shotsPlayed))) {
      solution.found = true;
      solution.shots = std::move(line);
      return finish();
    }
    if (outcome == goal) {
      at = -1;
      continue;
    }
    // The world now stands in the state of a node, new or seen before: its tries need no replay.
    if (outcome == ShotOutcome::Idle) at = add(std::move(line), world.State());
  }
  return finish();
}

}  // namespace Solver
