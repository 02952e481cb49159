#include "engine/data/type_registry.h"

#include <typeinfo>

#include "engine/core/component.h"

namespace Engine {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, const std::type_info& type) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo& ref = *info;
  types_.push_back(std::move(info));
  byName_[std::move(name)] = &ref;
  byType_[type] = &ref;
  byTypeInfo_[&type] = &ref;
  return ref;
}

EnumInfo& TypeRegistry::AddEnum(std::string name, const std::type_info& type) {
  auto info = std::make_unique<EnumInfo>();
  info->name = std::move(name);
  EnumInfo& ref = *info;
  enums_.push_back(std::move(info));
  enumsByType_[type] = &ref;
  enumsByTypeInfo_[&type] = &ref;
  return ref;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// A `typeid` at another address (one made in another shared object) names the same type: the
// lookup by name settles it.
const TypeInfo* TypeRegistry::Find(const std::type_info& type) const {
  const auto it = byTypeInfo_.find(&type);
  return it != byTypeInfo_.end() ? it->second : Find(std::type_index(type));
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  const auto it = enumsByType_.find(type);
  return it == enumsByType_.end() ? nullptr : it->second;
}

const EnumInfo* TypeRegistry::FindEnum(const std::type_info& type) const {
  const auto it = enumsByTypeInfo_.find(&type);
  return it != enumsByTypeInfo_.end() ? it->second : FindEnum(std::type_index(type));
}

const TypeInfo* TypeRegistry::FindFor(const Component& component) const {
  if (const TypeInfo* exact = Find(typeid(component))) return exact;
  // An undeclared subclass is served by the most derived declared type it is an instance of.
  const TypeInfo* best = nullptr;
  for (const auto& info : types_) {
    if (!info->isInstance || !info->isInstance(component)) continue;
    if (!best || info->DerivesFrom(*best)) best = info.get();
  }
  return best;
}

}  // namespace Engine

// The core's own types, declared here because the core does not depend on the data layer.
#include "engine/core/transform.h"
#include "engine/data/declaration.h"

namespace Engine {
namespace {

// Files write the local placement: position, rotation (Euler angles or a quaternion), scale.
const Declaration<Transform> transformDeclaration =
    Declaration<Transform>("Transform")
        .Property("position", &Transform::localPosition, &Transform::SetLocalPosition)
        .Property("rotation", &Transform::localRotation, &Transform::SetLocalRotation)
        .Property("scale", &Transform::localScale, &Transform::SetLocalScale);

const Declaration<Behaviour> behaviourDeclaration =
    Declaration<Behaviour>("Behaviour").Property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);

}  // namespace
}  // namespace Engine
