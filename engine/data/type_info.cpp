/*
 * Walks the chain of declared bases to find members by name, copy fields and cast instances. Each
 * step up also passes the object pointer through toBase, since a base part can lie at another
 * address than the whole object and field and method functions expect the declaring type.
 */
#include "engine/data/type_info.h"

#include "engine/data/type_registry.h"

namespace Engine {

// A base declared in another source file may be registered after this type, so it is looked up on
// first use. A failed lookup is not remembered and is tried again.
const TypeInfo* TypeInfo::base() const {
  // Declarations are made while the program starts, so the base found stays the base.
  if (!base_ && baseTypeInfo) base_ = TypeRegistry::Instance().Find(*baseTypeInfo);
  return base_;
}

// The nearest declaration wins over a base's field of the same name. After a null result `object`
// may already point at a base part, so the caller must not go on using it.
const FieldInfo* TypeInfo::FindField(const std::string& fieldName, void*& object) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    for (const FieldInfo& field : t->fields)
      if (field.name == fieldName) return &field;
    if (t->toBase) object = t->toBase(object);
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& methodName, void*& object) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    for (const MethodInfo& method : t->methods)
      if (method.name == methodName) return &method;
    if (t->toBase) object = t->toBase(object);
  }
  return nullptr;
}

void TypeInfo::CopyFields(void* target, const void* source, const CloneMap& map) const {
  // The cast only satisfies toBase's signature; the source is still just read.
  if (const TypeInfo* b = base()) b->CopyFields(toBase(target), toBase(const_cast<void*>(source)), map);
  for (const FieldInfo& field : fields) field.copy(target, source, map);
}

bool TypeInfo::DerivesFrom(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == &other) return true;
  return false;
}

void* TypeInfo::CastTo(const TypeInfo& other, void* object) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    // Compared before moving, so casting to the type itself returns the pointer unchanged.
    if (t == &other) return object;
    if (!t->toBase) return nullptr;
    object = t->toBase(object);
  }
  return nullptr;
}

}  // namespace Engine
