#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Base of the simulated outside services: delivers a callback later through the service
// system, dropped if the simulation is gone by then, and steps through scripted outcomes.
class Simulation {
 protected:
  Simulation() = default;
  ~Simulation() = default;
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  void Later(double delaySeconds, std::function<void()> callback) const;

  // The outcomes of one kind of call, used in turn and repeated from the start.
  class Outcomes {
   public:
    explicit Outcomes(std::vector<std::string> list) : list_(std::move(list)) {}
    const std::string& Next() {
      const std::string& outcome = list_[next_ % list_.size()];
      ++next_;
      return outcome;
    }

   private:
    std::vector<std::string> list_;
    std::size_t next_ = 0;
  };

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
