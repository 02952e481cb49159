/*
 * Delayed calls wait in one list: scheduling appends an entry stamped with the current frame, the
 * per-frame pass adds up the time and calls by name what is due, and destroying a component drops
 * its entries.
 */
#include "engine/data/invoke_system.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/data/invoke.h"
#include "engine/data/method_call.h"

namespace Engine {

void Invoke(Component& component, const std::string& name, float seconds) {
  Runtime::Current().GetSystem<InvokeSystem>().Schedule(component, name, seconds);
}

void Component::Invoke(const std::string& name, float seconds) { Engine::Invoke(*this, name, seconds); }

void InvokeSystem::Schedule(Component& component, std::string name, float seconds) {
  if (!component.alive()) return;
  pending_.push_back({Ref<Component>(&component), std::move(name), seconds, 0.0, runtime_.time().frameCount});
}

void InvokeSystem::OnRoutines() {
  const int frame = runtime_.time().frameCount;
  const float delta = runtime_.time().deltaTime;
  // Calls made during this pass wait for the next frame.
  std::vector<Pending> due;
  for (Pending& p : pending_) {
    if (p.frame == frame) continue;
    p.waited += delta;
    // The small tolerance lets time steps that add up to just under the delay count as having
    // reached it.
    if (p.waited + 1e-6 >= p.seconds) due.push_back(p);
  }
  // Due entries leave the list before the first call, because a called method may schedule again
  // and so change pending_.
  std::erase_if(pending_, [frame](const Pending& p) { return p.frame != frame && p.waited + 1e-6 >= p.seconds; });
  for (const Pending& p : due)
    if (Component* target = p.target.get()) CallMethod(*target, p.name);
}

void InvokeSystem::OnDestroyMarked(Component& component) {
  std::erase_if(pending_, [&](const Pending& p) { return !p.target || p.target.get() == &component; });
}

}  // namespace Engine
