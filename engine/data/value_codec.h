/*
 * Chooses at compile time, from a field's C++ type, how its value is read from JSON and how it is
 * copied when an object tree is cloned. Reading checks the value's shape, reports problems to the
 * load context under the field's key, and recurses through lists and records. References into the
 * file's own tree are handed to the context and filled in later, so the field being read must stay
 * at its address until then. Copying assigns plain values directly and goes through the clone map
 * wherever a reference may be inside.
 */
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/asset.h"
#include "engine/data/asset_database.h"
#include "engine/data/child_key.h"
#include "engine/data/clone_map.h"
#include "engine/data/field_reader.h"
#include "engine/data/json_number.h"
#include "engine/data/load_context.h"
#include "engine/data/type_registry.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine {

// How each kind of field value is read from a file and copied between objects. A value that is
// none of the listed kinds is a record: a type with its own declaration.
template <class V>
struct ValueCodec;

namespace ValueKinds {
// Recognises Ref fields and exposes the referenced type as Target, which the reading and copying
// code needs for its casts.
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Kinds whose copy is a simple assignment. Pointers belong here because they point at shared
// assets, which a clone keeps using. A new value kind with its own branch in Read must be added
// here too, or Copy will treat it as a record.
template <class V>
constexpr bool kIsPlain = std::is_arithmetic_v<V> || std::is_enum_v<V> || std::is_pointer_v<V> ||
                          std::is_same_v<V, std::string> || std::is_same_v<V, Vector2> ||
                          std::is_same_v<V, Vector3> || std::is_same_v<V, Quaternion> ||
                          std::is_same_v<V, Color> || std::is_same_v<V, AnimationCurve>;

// Whether copying the value must look at the references inside it.
template <class V>
constexpr bool NeedsRemap() {
  if constexpr (IsRef<V>::value) {
    return true;
  } else if constexpr (IsVector<V>::value) {
    // A list is judged by its elements, at any depth: std::vector<int> is assigned whole, while
    // std::vector<std::vector<Ref<T>>> is copied element by element.
    return NeedsRemap<typename V::value_type>();
  } else {
    // Whatever is left is a record, which counts as needing remapping even if no field of it holds
    // a reference.
    return !kIsPlain<V>;
  }
}

// The declaration of a record type, looked up once: declarations are all made while the
// program starts, before any file is read.
template <class V>
const TypeInfo* RecordType() {
  // Kept once per V, a null result included, so the first call must come after the declarations
  // have run.
  static const TypeInfo* const info = TypeRegistry::Instance().Find(typeid(V));
  return info;
}

// Reads an array of `count` numbers; false (reported) when it is not one.
inline bool ReadNumbers(const nlohmann::json& value, float* out, std::size_t minCount, std::size_t maxCount,
                        LoadContext& context, const std::string& key, std::size_t& count) {
  // `out` needs room for maxCount numbers. Entries past those given are not written, so callers
  // put their defaults there beforehand.
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
    context.Error(key, "expected an array of " + std::to_string(minCount) +
                           (maxCount == minCount ? "" : " to " + std::to_string(maxCount)) + " numbers");
    return false;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    // An empty text means success. Numbers before a bad one are already in `out` by then, which is
    // why callers read into a local array and use it only when this returns true.
    if (const std::string problem = JsonNumber::ReadReal(value[i], out[i]); !problem.empty()) {
      context.Error(key + "/" + std::to_string(i), problem);
      return false;
    }
  }
  count = value.size();
  return true;
}

// A two-digit hexadecimal channel of "#RRGGBB" or "#RRGGBBAA".
inline bool HexChannel(const std::string& text, std::size_t at, float& out) {
  // The caller must have checked that two characters exist at `at`. Each digit shifts the earlier
  // one up by 16: "80" gives 8 * 16 + 0 = 128, so 128 / 255, about 0.502, and "FF" gives 255, so
  // exactly 1.
  int v = 0;
  for (std::size_t i = at; i < at + 2; ++i) {
    const char c = text[i];
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + d;
  }
  out = static_cast<float>(v) / 255.0f;
  return true;
}

// null, a prefab's path (its root, or its root's component of type T), or a reference into the
// file's own tree; `assign` gets the target (null for null), at once or once the tree stands.
template <class T>
void ReadObjectReference(const nlohmann::json& value, const std::function<void(T*)>& assign, LoadContext& context,
                         const std::string& key) {
  const auto expected = [] { return FieldReader::NameOf(typeid(T)); };
  if (value.is_null()) {
    assign(nullptr);
  } else if (value.is_string()) {
    const std::string path = value.get<std::string>();
    const Asset* asset = AssetDatabase::Current().Load(path);
    // A prefab is loaded through the database and can be assigned at once, unlike a reference into
    // the tree still being built.
    if (!asset || asset->kind != Asset::Kind::Prefab) return context.Error(key, "no prefab at '" + path + "'");
    T* target = nullptr;
    if constexpr (std::is_same_v<T, GameObject>) target = asset->prefab;
    else target = asset->prefab->GetComponent<T>();
    if (!target) return context.Error(key, "the prefab '" + path + "' has no " + expected());
    assign(target);
  } else if (value.is_object()) {
    // The referenced object may not have been created yet, so the context resolves it later.
    // `assign` is captured by value because the caller's function object is gone by then. The
    // result tells the context whether the object found was really a T.
    context.DeferReference(value, key, expected(), [assign](Object& object) {
      T* target = dynamic_cast<T*>(&object);
      if (target) assign(target);
      return target != nullptr;
    });
  } else {
    context.Error(key, "expected null, a prefab path or {\"ref\": ...}");
  }
}
}  // namespace ValueKinds

template <class V>
struct ValueCodec {
  static void Read(const nlohmann::json& value, V& out, LoadContext& context, const std::string& key) {
    // Tested before the integral branch, because bool also counts as an integral type and would
    // otherwise be read as a number.
    if constexpr (std::is_same_v<V, bool>) {
      if (!value.is_boolean()) return context.Error(key, "expected true or false");
      out = value.get<bool>();
    } else if constexpr (std::is_integral_v<V>) {
      if (const std::string problem = JsonNumber::ReadWhole(value, out); !problem.empty())
        return context.Error(key, problem);
    } else if constexpr (std::is_floating_point_v<V>) {
      if (const std::string problem = JsonNumber::ReadReal(value, out); !problem.empty())
        return context.Error(key, problem);
    } else if constexpr (std::is_same_v<V, std::string>) {
      if (!value.is_string()) return context.Error(key, "expected a string");
      out = value.get_ref<const std::string&>();
    } else if constexpr (std::is_enum_v<V>) {
      long long number = 0;
      // The enum reader works on long long for all enumerations, so the number is cast back here;
      // on failure the field keeps its value.
      if (FieldReader::ReadEnum(value, typeid(V), number, context, key)) out = static_cast<V>(number);
    } else if constexpr (std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3>) {
      constexpr std::size_t n = std::is_same_v<V, Vector2> ? 2 : 3;
      float f[3] = {};
      std::size_t count = 0;
      if (!ValueKinds::ReadNumbers(value, f, n, n, context, key, count)) return;
      if constexpr (n == 2) out = Vector2(f[0], f[1]);
      else out = Vector3(f[0], f[1], f[2]);
    } else if constexpr (std::is_same_v<V, Quaternion>) {
      // Three numbers are Euler angles in degrees, four the quaternion's x, y, z, w.
      float f[4] = {};
      std::size_t count = 0;
      if (!ValueKinds::ReadNumbers(value, f, 3, 4, context, key, count)) return;
      // Four numbers written by hand rarely have length one, which a rotation needs: [0, 0, 0, 2]
      // becomes (0, 0, 0, 1). Three such as [0, 90, 0] go through Euler instead.
      out = count == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion(f[0], f[1], f[2], f[3]).normalized();
    } else if constexpr (std::is_same_v<V, Color>) {
      ReadColor(value, out, context, key);
    } else if constexpr (std::is_same_v<V, AnimationCurve>) {
      ReadCurve(value, out, context, key);
    } else if constexpr (ValueKinds::IsRef<V>::value) {
      ReadRef(value, out, context, key);
    } else if constexpr (std::is_pointer_v<V>) {
      ReadAssetPointer(value, out, context, key);
    } else if constexpr (ValueKinds::IsVector<V>::value) {
      ReadList(value, out, context, key);
    } else {
      if (const TypeInfo* info = ValueKinds::RecordType<V>()) FieldReader::ReadFields(value, *info, &out, context, key);
      else FieldReader::ReadRecord(value, typeid(V), &out, context, key);  // reports the missing declaration
    }
  }

  static void Copy(V& target, const V& source, const CloneMap& map) {
    if constexpr (ValueKinds::IsRef<V>::value) {
      using T = typename ValueKinds::IsRef<V>::Target;
      T* original = source.get();
      // The map leads from an original in the cloned tree to its copy, and the cast restores the
      // static type. An empty or dead reference becomes an empty one.
      target = original ? V(dynamic_cast<T*>(map.Map(original))) : V();
    } else if constexpr (ValueKinds::IsVector<V>::value && ValueKinds::NeedsRemap<V>()) {
      // Resized first so that each element is copied into its final place; surplus elements of the
      // target are dropped.
      target.resize(source.size());
      for (std::size_t i = 0; i < source.size(); ++i)
        ValueCodec<typename V::value_type>::Copy(target[i], source[i], map);
    } else if constexpr (ValueKinds::NeedsRemap<V>()) {
      // Only declared fields are copied, each through its own codec, so references nested in the
      // record are remapped as well.
      if (const TypeInfo* info = ValueKinds::RecordType<V>()) info->CopyFields(&target, &source, map);
    } else {
      target = source;
    }
  }

 private:
  static void ReadColor(const nlohmann::json& value, Color& out, LoadContext& context, const std::string& key) {
    if (value.is_string()) {
      // "#RRGGBB" or "#RRGGBBAA".
      const std::string text = value.get<std::string>();
      // Filled aside, so a bad digit in a later channel leaves the field untouched. With six
      // digits the alpha stays as Color's constructor set it.
      Color c;
      // The length test comes first and keeps the later indexing in range. "#FF8000" has 7
      // characters: red is 1, green about 0.502, blue 0, and the alpha test is passed over.
      const bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' && ValueKinds::HexChannel(text, 1, c.r) &&
                      ValueKinds::HexChannel(text, 3, c.g) && ValueKinds::HexChannel(text, 5, c.b) &&
                      (text.size() == 7 || ValueKinds::HexChannel(text, 7, c.a));
      if (!ok) return context.Error(key, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      out = c;
      return;
    }
    // Alpha starts at 1, so [1, 0, 0] is an opaque red.
    float f[4] = {0, 0, 0, 1};
    std::size_t count = 0;
    if (ValueKinds::ReadNumbers(value, f, 3, 4, context, key, count)) out = Color(f[0], f[1], f[2], f[3]);
  }

  // Keys as [time, value] or [time, value, inTangent, outTangent].
  static void ReadCurve(const nlohmann::json& value, AnimationCurve& out, LoadContext& context, const std::string& key) {
    if (!value.is_array()) return context.Error(key, "expected an array of curve keys");
    // Collected aside, so one bad key leaves the whole existing curve in place.
    std::vector<Keyframe> keys;
    ChildKey at(key);
    for (std::size_t i = 0; i < value.size(); ++i) {
      // Tangents not given stay 0: [0.5, 1] becomes the key {0.5, 1, 0, 0}.
      float f[4] = {};
      std::size_t count = 0;
      if (!ValueKinds::ReadNumbers(value[i], f, 2, 4, context, at.At(i), count)) return;
      keys.push_back({f[0], f[1], f[2], f[3]});
    }
    out = AnimationCurve(std::move(keys));
  }

  static void ReadRef(const nlohmann::json& value, V& out, LoadContext& context, const std::string& key) {
    using T = typename ValueKinds::IsRef<V>::Target;
    // The lambda holds the field by reference and may run long after this returns, so the object
    // or list element holding `out` must not move before references are resolved.
    ValueKinds::ReadObjectReference<T>(value, [&out](T* target) { out = target ? V(target) : V(); }, context, key);
  }

  // null or the path of a data asset of the pointed type.
  static void ReadAssetPointer(const nlohmann::json& value, V& out, LoadContext& context, const std::string& key) {
    using T = std::remove_cv_t<std::remove_pointer_t<V>>;
    // Raw pointers are copied as they are, so one aimed at a scene object would still point at the
    // original after a clone.
    static_assert(!std::is_base_of_v<Object, T>, "fields that point at objects or components are Refs");
    if (value.is_null()) {
      out = nullptr;
      return;
    }
    if (!value.is_string()) return context.Error(key, "expected null or an asset path");
    const std::string path = value.get<std::string>();
    const TypeInfo* wanted = TypeRegistry::Instance().Find(typeid(T));
    const Asset* asset = AssetDatabase::Current().Load(path);
    if (!asset) return context.Error(key, "no asset at '" + path + "'");
    // The cast follows declared bases, so an asset of a derived type fits a field that points at
    // its base. The field gets a bare pointer, while the asset keeps its hold on the data.
    void* cast = wanted && asset->type ? asset->type->CastTo(*wanted, asset->data.get()) : nullptr;
    if (!cast) return context.Error(key, "the asset '" + path + "' is not a " + FieldReader::NameOf(typeid(T)));
    out = static_cast<T*>(cast);
  }

  static void ReadList(const nlohmann::json& value, V& out, LoadContext& context, const std::string& key) {
    using E = typename V::value_type;
    if (!value.is_array()) return context.Error(key, "expected an array");
    // Sized first, so references resolved later find their elements where they were read.
    out.assign(value.size(), E{});
    ChildKey at(key);
    for (std::size_t i = 0; i < value.size(); ++i) {
      // std::vector<bool> packs its elements and returns a proxy, which cannot bind to the bool&
      // that Read takes; hence the detour through a local.
      if constexpr (std::is_same_v<E, bool>) {
        bool element = false;
        ValueCodec<bool>::Read(value[i], element, context, at.At(i));
        out[i] = element;
      } else {
        // A bad element is reported under its own key and the ones after it are still read.
        ValueCodec<E>::Read(value[i], out[i], context, at.At(i));
      }
    }
  }
};

}  // namespace Engine
