#pragma once
#include <optional>
#include <string>
#include <variant>

#include "engine/core/Handle.h"

namespace engine {

// The one argument of a bound operation or a routine started by name.
class Value {
 public:
  using Variant = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;
  Value() = default;
  Value(bool b) : v_(b) {}                      // NOLINT
  Value(int i) : v_(i) {}                       // NOLINT
  Value(float f) : v_(f) {}                     // NOLINT
  Value(std::string s) : v_(std::move(s)) {}    // NOLINT
  Value(const char* s) : v_(std::string(s)) {}  // NOLINT
  Value(ObjectRef o) : v_(o) {}                 // NOLINT

  // The value as T, or nothing when it has another kind (an int converts to float).
  template <class T>
  std::optional<T> as() const {
    if (auto* p = std::get_if<T>(&v_)) return *p;
    if constexpr (std::is_same_v<T, float>)
      if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return std::nullopt;
  }
  std::string describe() const;

 private:
  Variant v_;
};

}  // namespace engine
