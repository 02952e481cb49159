#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/data/value_codec.h"

namespace Engine {

namespace DeclarationDetail {
// The class, result and parameter of a member function with at most one parameter.
template <class F>
struct MemberFunction;
template <class R, class C>
struct MemberFunction<R (C::*)()> {
  using Class = C;
  using Parameter = void;
};
template <class R, class C>
struct MemberFunction<R (C::*)() const> : MemberFunction<R (C::*)()> {};
template <class R, class C, class A>
struct MemberFunction<R (C::*)(A)> {
  using Class = C;
  using Parameter = std::remove_cvref_t<A>;
};
template <class R, class C, class A>
struct MemberFunction<R (C::*)(A) const> : MemberFunction<R (C::*)(A)> {};

// The argument as the parameter type wants it, or null when it does not fit. A whole number
// is accepted for a float parameter.
template <class P>
std::optional<P> ArgumentAs(const std::any& argument) {
  if (const P* exact = std::any_cast<P>(&argument)) return *exact;
  if constexpr (std::is_same_v<P, float>)
    if (const int* whole = std::any_cast<int>(&argument)) return static_cast<float>(*whole);
  return std::nullopt;
}
}  // namespace DeclarationDetail

// The one declaration of a component, data or record type: its name in files, its serialised
// fields and its callable methods. Written once next to the type, as a static object:
//
//   static const Declaration<Hero> hero = Declaration<Hero>("Hero")
//       .Field("speed", &Hero::speed)
//       .Property("enabled", &Hero::enabled, &Hero::SetEnabled)
//       .Method("Jump", &Hero::Jump);
//
// A component deriving from Behaviour inherits the behaviour's fields unless Base<B>() names
// another declared base.
template <class T>
class Declaration {
 public:
  explicit Declaration(std::string name) : info_(&TypeRegistry::Instance().Add(std::move(name), typeid(T))) {
    if constexpr (std::is_base_of_v<Component, T>) {
      info_->fromComponent = [](Component& c) -> void* { return static_cast<T*>(&c); };
      info_->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      if constexpr (std::is_default_constructible_v<T>)
        info_->addTo = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
      if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) SetBase<Behaviour>();
    } else if constexpr (std::is_default_constructible_v<T>) {
      info_->make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    }
  }

  template <class B>
  Declaration&& Base() && {
    SetBase<B>();
    return std::move(*this);
  }

  // A public data member of T or of one of its bases.
  template <class V, class C>
  Declaration&& Field(std::string name, V C::*member) && {
    static_assert(std::is_base_of_v<C, T>);
    info_->fields.push_back(FieldInfo{
        std::move(name),
        [member](const nlohmann::json& value, void* object, LoadContext& context, const std::string& key) {
          ValueCodec<V>::Read(value, static_cast<T*>(object)->*member, context, key);
        },
        [member](void* target, const void* source, const CloneMap& map) {
          ValueCodec<V>::Copy(static_cast<T*>(target)->*member, static_cast<const T*>(source)->*member, map);
        }});
    return std::move(*this);
  }

  // A value behind a getter and a setter. Properties hold plain values, or a reference written
  // as a getter returning a pointer to an object or component and a setter taking one.
  template <class G, class S>
  Declaration&& Property(std::string name, G getter, S setter) && {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    if constexpr (std::is_pointer_v<V> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
      info_->fields.push_back(ReferenceProperty<std::remove_cv_t<std::remove_pointer_t<V>>>(std::move(name), getter, setter));
    } else {
      static_assert(!ValueKinds::NeedsRemap<V>(), "fields holding references are declared with Field");
      info_->fields.push_back(FieldInfo{
          std::move(name),
          [getter, setter](const nlohmann::json& value, void* object, LoadContext& context, const std::string& key) {
            T& self = *static_cast<T*>(object);
            V read = std::invoke(getter, self);
            ValueCodec<V>::Read(value, read, context, key);
            std::invoke(setter, self, read);
          },
          [getter, setter](void* target, const void* source, const CloneMap&) {
            std::invoke(setter, *static_cast<T*>(target), std::invoke(getter, *static_cast<const T*>(source)));
          }});
    }
    return std::move(*this);
  }

  // A data type whose instances take their file's name (the path's last part) when loaded.
  Declaration&& Named(void (T::*setName)(std::string)) && {
    info_->setName = [setName](void* object, const std::string& name) { (static_cast<T*>(object)->*setName)(name); };
    return std::move(*this);
  }

  // A member function with no parameter or one (bool, int, float, string or an event payload).
  template <class F>
  Declaration&& Method(std::string name, F function) && {
    using Traits = DeclarationDetail::MemberFunction<F>;
    using P = typename Traits::Parameter;
    static_assert(std::is_base_of_v<typename Traits::Class, T>);
    MethodInfo method{std::move(name), typeid(P), {}};
    method.call = [function](void* object, const std::any& argument) {
      T& self = *static_cast<T*>(object);
      if constexpr (std::is_void_v<P>) {
        std::invoke(function, self);
        return true;
      } else {
        const std::optional<P> value = DeclarationDetail::ArgumentAs<P>(argument);
        if (value) std::invoke(function, self, *value);
        return value.has_value();
      }
    };
    info_->methods.push_back(std::move(method));
    return std::move(*this);
  }

 private:
  template <class R, class G, class S>
  static FieldInfo ReferenceProperty(std::string name, G getter, S setter) {
    return FieldInfo{
        std::move(name),
        [getter, setter](const nlohmann::json& value, void* object, LoadContext& context, const std::string& key) {
          T* self = static_cast<T*>(object);
          ValueKinds::ReadObjectReference<R>(value, [self, setter](R* target) { std::invoke(setter, *self, target); },
                                             context, key);
        },
        [getter, setter](void* target, const void* source, const CloneMap& map) {
          R* original = std::invoke(getter, *static_cast<const T*>(source));
          std::invoke(setter, *static_cast<T*>(target), original ? dynamic_cast<R*>(map.Map(original)) : nullptr);
        }};
  }

  template <class B>
  void SetBase() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>);
    info_->baseType = typeid(B);
    info_->baseTypeInfo = &typeid(B);
    info_->toBase = [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); };
  }

  TypeInfo* info_;
};

// The value names of an enumeration, as files write them.
template <class E>
class EnumDeclaration {
 public:
  EnumDeclaration(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo& info = TypeRegistry::Instance().AddEnum(std::move(name), typeid(E));
    for (const auto& [valueName, value] : values) info.values.emplace_back(valueName, static_cast<long long>(value));
  }
};

}  // namespace Engine
