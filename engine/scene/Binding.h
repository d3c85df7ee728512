#pragma once
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// A call written in a file, "Object/Component.Operation(argument)", made when a button is
// pressed. The object is found by name when the call is made (it may live in another scene,
// like the universal object), so the binding holds no pointers.
struct Binding {
  std::string objectPath;  // a name, or names separated by '/' down the hierarchy
  std::string component;
  std::string operation;
  std::string argument;
  bool hasArgument = false;

  // Parses "Object/Component.Operation(arg)"; an error message when malformed.
  static std::string parse(std::string_view text, Binding& out);
  std::string describe() const;
};

// Makes the call; returns an empty string, or what went wrong (logged by callers).
std::string invoke(Engine& engine, const Binding& binding);

template <>
struct FieldCodec<Binding> {
  static void read(const Json& j, Binding& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected \"Object/Component.Operation(argument)\"");
    if (std::string error = Binding::parse(j.get<std::string>(), out); !error.empty()) ctx.fail(error);
  }
};

}  // namespace engine
