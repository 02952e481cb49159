/*
 * Fills C++ objects from JSON using the declarations held by `TypeRegistry`. `ReadRecord` looks up
 * a type and passes it to `ReadFields`, which calls the read function of each field named in the
 * file. Problems go to the `LoadContext` under the key where they occurred, and reading carries on
 * with the next field.
 */
#include "engine/data/field_reader.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/data/child_key.h"
#include "engine/data/load_context.h"
#include "engine/data/type_registry.h"

namespace Engine {

void FieldReader::ReadFields(const nlohmann::json& fields, const TypeInfo& type, void* object, LoadContext& context,
                             const std::string& key) {
  if (!fields.is_object()) {
    context.Error(key, "expected an object of fields");
    return;
  }
  ChildKey at(key);
  for (const auto& [name, value] : fields.items()) {
    // Set afresh for each key, since `FindField` receives it with the name and the field's read
    // function casts it to the type that declared the field. For a field of a base that address
    // can differ from `object`.
    void* owner = object;
    const FieldInfo* field = type.FindField(name, owner);
    if (!field) {
      context.Error(at.At(name), "'" + type.name + "' has no field '" + name + "'");
      continue;
    }
    field->read(value, owner, context, at.At(name));
  }
}

void FieldReader::ReadRecord(const nlohmann::json& value, const std::type_info& type, void* object, LoadContext& context,
                             const std::string& key) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  if (!info) {
    context.Error(key, "the type " + NameOf(type) + " has no declaration");
    return;
  }
  ReadFields(value, *info, object, context, key);
}

// Names must match exactly, including case. On failure `out` is left untouched, so the caller must
// check the result before using it.
bool FieldReader::ReadEnum(const nlohmann::json& value, const std::type_info& type, long long& out, LoadContext& context,
                           const std::string& key) {
  const EnumInfo* info = TypeRegistry::Instance().FindEnum(type);
  if (!info) {
    context.Error(key, "the enumeration " + NameOf(type) + " has no declaration");
    return false;
  }
  if (!value.is_string()) {
    context.Error(key, "expected the name of a " + info->name + " value");
    return false;
  }
  const std::string& name = value.get_ref<const std::string&>();
  for (const auto& [valueName, number] : info->values)
    if (valueName == name) {
      out = number;
      return true;
    }
  // Lists the accepted names in declared order: for Low and High the line ends in "(Low, High)".
  std::string known;
  for (const auto& entry : info->values) known += (known.empty() ? "" : ", ") + entry.first;
  context.Error(key, "'" + name + "' is not a " + info->name + " (" + known + ")");
  return false;
}

// `__cxa_demangle` returns memory from `malloc`, so it is released with `free`. If it fails, the
// raw name from `type_info` is used.
std::string FieldReader::NameOf(std::type_index type) {
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->name;
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Engine
