/*
 * Lets data files name calls on components and makes those calls when something fires. The two
 * static declarations below describe the mode names and the record's keys to the data layer while
 * the program starts, so they must exist before a file holding such calls is read. At run time the
 * list function passes one shared payload to each call in turn, and each call resolves its target,
 * picks one argument by its mode and hands it to CallMethod with the method's name.
 */
#include "engine/data/persistent_call.h"

#include "engine/data/declaration.h"
#include "engine/data/method_call.h"

namespace Engine {
namespace {

// In files: {"target": {"ref": ..., "component": ...}, "method": "Name", "mode": "Int", "int": 3}.
const EnumDeclaration<CallArgumentMode> modeDeclaration("CallArgumentMode", {{"None", CallArgumentMode::None},
                                                                             {"Bool", CallArgumentMode::Bool},
                                                                             {"Int", CallArgumentMode::Int},
                                                                             {"Float", CallArgumentMode::Float},
                                                                             {"String", CallArgumentMode::String},
                                                                             {"Payload", CallArgumentMode::Payload}});

// Each kind of argument has its own key, and the mode alone decides which is used: with "mode":
// "Int" and "int": 3 the method gets 3, while a "float" in the same record is stored but ignored.
const Declaration<PersistentCall> callDeclaration = Declaration<PersistentCall>("PersistentCall")
                                                        .Field("target", &PersistentCall::target)
                                                        .Field("method", &PersistentCall::method)
                                                        .Field("mode", &PersistentCall::mode)
                                                        .Field("bool", &PersistentCall::boolArgument)
                                                        .Field("int", &PersistentCall::intArgument)
                                                        .Field("float", &PersistentCall::floatArgument)
                                                        .Field("string", &PersistentCall::stringArgument);

}  // namespace

void PersistentCall::Invoke(const std::any& payload) const {
  // Resolved anew on every call, because the target can be destroyed between two firings.
  Component* component = target.get();
  if (!component) return;
  switch (mode) {
    case CallArgumentMode::None: CallMethod(*component, method); break;
    case CallArgumentMode::Bool: CallMethod(*component, method, boolArgument); break;
    case CallArgumentMode::Int: CallMethod(*component, method, intArgument); break;
    case CallArgumentMode::Float: CallMethod(*component, method, floatArgument); break;
    case CallArgumentMode::String: CallMethod(*component, method, stringArgument); break;
    // The payload is passed on still wrapped in its std::any, and is empty when the firing side
    // gave none.
    case CallArgumentMode::Payload: CallMethod(*component, method, payload); break;
  }
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const std::any& payload) {
  // The caller's list is walked in place, so a called method must not add or remove entries in it.
  // A call whose target is gone does not stop those after it.
  for (const PersistentCall& call : calls) call.Invoke(payload);
}

}  // namespace Engine
