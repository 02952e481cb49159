#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class LoadContext;
struct TypeInfo;

// Reading the parts of files that are not templates: the "fields" object of a declared type,
// enumerations by name, and the names used in error lines.
class FieldReader {
 public:
  // Reads each key of `fields` into the declared field of that name; unknown keys and values
  // of the wrong kind are reported and skipped.
  static void ReadFields(const nlohmann::json& fields, const TypeInfo& type, void* object, LoadContext& context,
                         const std::string& key);
  // Reads a declared record type held by value.
  static void ReadRecord(const nlohmann::json& value, const std::type_info& type, void* object, LoadContext& context,
                         const std::string& key);
  // Reads an enumeration's value name into `out`; false (reported) when the name is unknown.
  static bool ReadEnum(const nlohmann::json& value, const std::type_info& type, long long& out, LoadContext& context,
                       const std::string& key);
  // The declared name of a type, or its C++ name when it has no declaration.
  static std::string NameOf(std::type_index type);
};

}  // namespace Engine
