/*
 * Keeps the registered component types in a name-keyed map that owns each TypeInfo, with a second
 * index from C++ type pointing into it. Calls on a live component go from its runtime type to its
 * TypeInfo, then by name to the operation or routine. A base type has to be inserted before a
 * derived type's reflect asks for it.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

namespace engine {

template <class List>
static auto findNamed(const List& list, std::string_view n) -> decltype(&list.front()) {
  // The first match wins, so of two entries with one name the earlier-added one is used.
  auto it = std::find_if(list.begin(), list.end(), [&](auto& e) { return e.name == n; });
  return it == list.end() ? nullptr : &*it;
}

const FieldInfo* TypeInfo::field(std::string_view n) const { return findNamed(fields, n); }
const OperationInfo* TypeInfo::operation(std::string_view n) const { return findNamed(operations, n); }
const RoutineInfo* TypeInfo::routine(std::string_view n) const { return findNamed(routines, n); }

void TypeRegistry::insert(TypeInfo info) {
  if (byName_.count(info.name)) throw ContentError("component type '" + info.name + "' registered twice");
  // Copied before the move, so the key never depends on a moved-from info.
  const std::string name = info.name;
  auto [it, inserted] = byName_.emplace(name, std::move(info));
  // Map nodes stay put as more types are added, so this pointer remains valid.
  byType_[it->second.type] = &it->second;
}

const TypeInfo* TypeRegistry::byName(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::byType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::string_view TypeRegistry::nameOf(const Component& c) const {
  // Matches the exact runtime type: an unregistered subclass is not found through its registered
  // base.
  const TypeInfo* info = byType(typeid(c));
  return info ? std::string_view(info->name) : std::string_view("(unregistered component)");
}

std::vector<std::string> TypeRegistry::names() const {
  std::vector<std::string> out;
  for (auto& [name, info] : byName_) out.push_back(name);
  return out;
}

std::string TypeRegistry::invoke(Component& c, std::string_view operation, const Value& argument) const {
  const TypeInfo* info = byType(typeid(c));
  if (!info) return "component type is not registered";
  const OperationInfo* op = info->operation(operation);
  if (!op) return info->name + " has no operation " + std::string(operation);
  return op->invoke(c, argument);
}

Routine TypeRegistry::makeRoutine(Component& c, std::string_view name, const Value& argument) const {
  const TypeInfo* info = byType(typeid(c));
  const RoutineInfo* r = info ? info->routine(name) : nullptr;
  // Covers an unregistered type too; unlike invoke, failure throws.
  if (!r) throw ContentError(std::string(nameOf(c)) + " has no routine " + std::string(name));
  return r->make(c, argument);
}

}  // namespace engine
