/*
 * Holds the descriptions of component types and runs their named operations. Add creates or
 * refills a TypeInfo and indexes it by name and by C++ type; the registry owns it, and lookups
 * hand out plain pointers or null. CallOp converts its argument first, since the stored callables
 * read exactly the type of their kind.
 */
#include "platform/core/TypeRegistry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lancers {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
  for (auto& o : ops)
    if (o.name == op) return &o;
  return nullptr;
}

// On failure `out` is left as it was. Strings are never parsed, and a bool is not accepted as a
// number.
bool ConvertOpArg(const OpArg& in, OpArgKind kind, OpArg& out) {
  switch (kind) {
    case OpArgKind::None:
      out = std::monostate{};
      return true;
    case OpArgKind::Bool:
      if (auto* b = std::get_if<bool>(&in)) return out = *b, true;
      if (auto* i = std::get_if<int>(&in)) return out = (*i != 0), true;
      return false;
    case OpArgKind::Int:
      if (auto* i = std::get_if<int>(&in)) return out = *i, true;
      // Only a whole float passes as an int: 3.0 becomes 3, while 2.5 is refused.
      if (auto* f = std::get_if<float>(&in); f && std::floor(*f) == *f)
        return out = static_cast<int>(*f), true;
      return false;
    case OpArgKind::Float:
      if (auto* f = std::get_if<float>(&in)) return out = *f, true;
      if (auto* i = std::get_if<int>(&in)) return out = static_cast<float>(*i), true;
      return false;
    case OpArgKind::String:
      if (auto* s = std::get_if<std::string>(&in)) return out = *s, true;
      return false;
  }
  return false;
}

bool CallOp(const OpInfo& op, Component& component, const OpArg& arg) {
  OpArg converted;
  if (!ConvertOpArg(arg, op.argKind, converted)) return false;
  op.call(component, converted);
  return true;
}

TypeRegistry::TypeRegistry() = default;
TypeRegistry::~TypeRegistry() = default;

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Registering again replaces the description (tests register their own types per engine).
    TypeInfo& info = *it->second;
    // Must come before the reset, which wipes the old cppType key. The TypeInfo object itself is
    // reused, so pointers handed out earlier show the new description.
    byType_.erase(info.cppType);
    info = TypeInfo();
    info.name = name;
    info.cppType = type;
    byType_[type] = &info;
    return info;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = type;
  // Taken before the move empties `info`. Each TypeInfo has its own heap block, so growth of
  // types_ leaves the pointers in both maps valid.
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (auto& t : types_) out.push_back(t.get());
  return out;
}

void TypeRegistry::MissingType(const char* cppName) {
  std::fprintf(stderr, "[engine] component type %s is not registered\n", cppName);
  // Get dereferences its null result right after this call, so it must not return.
  std::abort();
}

}  // namespace lancers
