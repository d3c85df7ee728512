#pragma once
// Component reflection, kept small: each component type registers its name, the public fields
// files may set, the operations UI bindings may call (at most one argument) and the routines
// that may be started by name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/FieldRead.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Value.h"

namespace engine {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, ReadContext&)> read;
};

struct OperationInfo {
  std::string name;
  int arity = 0;
  // Returns an empty string on success, else what was wrong with the argument.
  std::function<std::string(Component&, const Value&)> invoke;
};

struct RoutineInfo {
  std::string name;
  std::function<Routine(Component&, const Value&)> make;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> make;
  uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<RoutineInfo> routines;

  const FieldInfo* field(std::string_view n) const;
  const OperationInfo* operation(std::string_view n) const;
  const RoutineInfo* routine(std::string_view n) const;
};

namespace detail {

template <class D>
std::optional<D> parseArgument(const std::string& text) {
  if constexpr (std::is_same_v<D, bool>) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float>) {
    D value{};
    if (!parseNumber(text, value)) return std::nullopt;
    return value;
  } else {
    return std::nullopt;
  }
}

template <class A>
std::optional<std::decay_t<A>> argumentAs(const Value& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, GameObject*>) {
    if (auto ref = v.as<ObjectRef>()) return ref->get();
    return std::nullopt;
  } else if constexpr (std::is_same_v<D, std::string>) {
    return v.as<D>();
  } else {
    // Bindings in files carry their argument as text; numbers and flags are parsed here.
    if (auto text = v.as<std::string>()) return parseArgument<D>(*text);
    return v.as<D>();
  }
}

template <class A>
const char* argumentKind() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>) return "a boolean";
  else if constexpr (std::is_same_v<D, int>) return "a whole number";
  else if constexpr (std::is_same_v<D, float>) return "a number";
  else if constexpr (std::is_same_v<D, std::string>) return "a string";
  else return "an object";
}

}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info, const class TypeRegistry& registry) : info_(info), registry_(registry) {}

  template <class M>
  TypeBuilder& field(const char* name, M T::*member) {
    info_.fields.push_back({name, [member](Component& c, const Json& j, ReadContext& ctx) {
                              readField(j, static_cast<T&>(c).*member, ctx);
                            }});
    return *this;
  }

  template <class R>
  TypeBuilder& op(const char* name, R (T::*method)()) {
    info_.operations.push_back({name, 0, [method](Component& c, const Value&) {
                                  (static_cast<T&>(c).*method)();
                                  return std::string();
                                }});
    return *this;
  }

  template <class R, class A>
  TypeBuilder& op(const char* name, R (T::*method)(A)) {
    info_.operations.push_back({name, 1, [method, name](Component& c, const Value& v) {
                                  auto arg = detail::argumentAs<A>(v);
                                  if (!arg) return std::string(name) + " takes " + detail::argumentKind<A>() + ", given " + v.describe();
                                  (static_cast<T&>(c).*method)(*arg);
                                  return std::string();
                                }});
    return *this;
  }

  TypeBuilder& routine(const char* name, Routine (T::*method)()) {
    info_.routines.push_back({name, [method](Component& c, const Value&) { return (static_cast<T&>(c).*method)(); }});
    return *this;
  }

  template <class A>
  TypeBuilder& routine(const char* name, Routine (T::*method)(A)) {
    info_.routines.push_back({name, [method, name](Component& c, const Value& v) {
                                auto arg = detail::argumentAs<A>(v);
                                if (!arg) throw ContentError(std::string("routine ") + name + " takes " + detail::argumentKind<A>());
                                return (static_cast<T&>(c).*method)(*arg);
                              }});
    return *this;
  }

  // Takes over the fields, operations and routines of an already registered base type.
  template <class Base>
  TypeBuilder& base();

 private:
  TypeInfo& info_;
  const TypeRegistry& registry_;
};

class TypeRegistry {
 public:
  // T needs a default constructor and a `static void reflect(TypeBuilder<T>&)`.
  template <class T>
  void add(std::string name) {
    TypeInfo info;
    info.name = std::move(name);
    info.type = typeid(T);
    info.make = [] { return std::make_unique<T>(); };
    info.hooks = hooksOf<T>();
    TypeBuilder<T> builder(info, *this);
    T::reflect(builder);
    insert(std::move(info));
  }

  const TypeInfo* byName(std::string_view name) const;
  const TypeInfo* byType(std::type_index type) const;
  std::string_view nameOf(const Component& c) const;
  std::vector<std::string> names() const;

  // Makes a component of a registered type, ready to attach.
  std::unique_ptr<Component> make(const TypeInfo& info) const { return info.make(); }
  // Calls a bound operation: "" on success, else why it could not be called.
  std::string invoke(Component& c, std::string_view operation, const Value& argument) const;
  Routine makeRoutine(Component& c, std::string_view name, const Value& argument) const;

 private:
  void insert(TypeInfo info);
  std::map<std::string, TypeInfo, std::less<>> byName_;
  std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::base() {
  static_assert(std::is_base_of_v<Base, T>);
  const TypeInfo* b = registry_.byType(typeid(Base));
  if (!b) throw ContentError("base type must be registered before its derived types");
  info_.fields.insert(info_.fields.end(), b->fields.begin(), b->fields.end());
  info_.operations.insert(info_.operations.end(), b->operations.begin(), b->operations.end());
  info_.routines.insert(info_.routines.end(), b->routines.begin(), b->routines.end());
  return *this;
}

// Plain records nested in components (an item record, a keyframe) list their fields the same way:
//   static void reflect(RecordBuilder<Item>& b) { b.field("name", &Item::name); }
template <class T>
class RecordBuilder {
 public:
  template <class M>
  RecordBuilder& field(const char* name, M T::*member) {
    fields_.push_back({name, [member](T& r, const Json& j, ReadContext& ctx) { readField(j, r.*member, ctx); }});
    return *this;
  }
  struct Field {
    const char* name;
    std::function<void(T&, const Json&, ReadContext&)> read;
  };
  const std::vector<Field>& fields() const { return fields_; }

 private:
  std::vector<Field> fields_;
};

}  // namespace engine
