/*
 * Turns the free destroy and keep-alive calls into Lifecycle operations, with null accepted as a
 * no-op. Destroy only marks its target and leaves the rest to the runtime's flush, while
 * DestroyImmediate marks and finalizes in one call.
 */
#include "engine/core/object_functions.h"

#include "engine/core/lifecycle.h"
#include "engine/diagnostics/debug.h"

namespace Engine {

void Destroy(GameObject* object) {
  if (object) Lifecycle::MarkDestroyed(*object);
}

void Destroy(Component* component) {
  if (component) Lifecycle::MarkDestroyed(*component);
}

// An object already marked by Destroy is finalized now; its queued removal is then skipped.
void DestroyImmediate(GameObject* object) {
  if (!object) return;
  Lifecycle::MarkDestroyed(*object);
  Lifecycle::Finalize(*object);
}

void DestroyImmediate(Component* component) {
  if (!component) return;
  Lifecycle::MarkDestroyed(*component);
  // Finalizing depends on the mark having taken effect: a component still alive after
  // MarkDestroyed is left in place.
  if (!component->alive()) Lifecycle::Finalize(*component);
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects: " + object->name());
    return;
  }
  Lifecycle::MoveToScene(*object, Runtime::Current().dontDestroyOnLoadScene());
}

}  // namespace Engine
