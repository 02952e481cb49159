/*
 * Schedules callbacks under a weak reference to alive_, which expires with the simulation, so none
 * runs after its destruction.
 */
#include "engine/services/simulation.h"

#include "engine/services/service_system.h"

namespace Engine {

void Simulation::Later(double delaySeconds, std::function<void()> callback) const {
  ServiceSystem::Current().Schedule(delaySeconds, [alive = std::weak_ptr<bool>(alive_), callback = std::move(callback)] {
    if (!alive.expired()) callback();
  });
}

}  // namespace Engine
