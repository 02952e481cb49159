/*
 * Turns a requested cancellation into an exception; a default token, having no state, never
 * throws.
 */
#include "engine/tasks/cancellation_token.h"

#include "engine/tasks/operation_canceled.h"

namespace Engine {

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceled();
}

}  // namespace Engine
