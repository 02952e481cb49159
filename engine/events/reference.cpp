#include "engine/events/reference.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// A record held by value in a component: {"useConstant": true, "constant": 3} or
// {"variable": "Shared/var_Lives"}. Copies set the flag last, after the values.
template <class T>
Declaration<Reference<T>> ReferenceDeclaration(std::string name) {
  return Declaration<Reference<T>>(std::move(name))
      .Property("constant", &Reference<T>::constant, &Reference<T>::SetConstant)
      .Property("variable", &Reference<T>::variable, &Reference<T>::SetVariable)
      .Property("useConstant", &Reference<T>::useConstant, &Reference<T>::SetUseConstant);
}

const Declaration<BoolReference> boolReference = ReferenceDeclaration<bool>("BoolReference");
const Declaration<IntReference> intReference = ReferenceDeclaration<int>("IntReference");

}  // namespace
}  // namespace Engine
