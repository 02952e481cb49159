/*
 * Registers four shared value types for data files through one template, so each loads under its
 * own type name with the same handling of name and value. The declarations are namespace-scope
 * constants, so they are built during static initialization, not by a call.
 */
#include "engine/events/variable.h"

#include "engine/data/declaration.h"

namespace Engine {
namespace {

// A shared variable in files: {"type": "IntVariable", "fields": {"value": 1000}}.
template <class T>
Declaration<Variable<T>> VariableDeclaration(std::string name) {
  return Declaration<Variable<T>>(std::move(name))
      .Named(&SharedAsset::SetName)
      .Property("value", &Variable<T>::value, &Variable<T>::SetValue);
}

const Declaration<BoolVariable> boolVariable = VariableDeclaration<bool>("BoolVariable");
const Declaration<IntVariable> intVariable = VariableDeclaration<int>("IntVariable");
const Declaration<FloatVariable> floatVariable = VariableDeclaration<float>("FloatVariable");
const Declaration<StringVariable> stringVariable = VariableDeclaration<std::string>("StringVariable");

}  // namespace
}  // namespace Engine
