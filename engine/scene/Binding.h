#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FieldRead.h"
#include "engine/core/Handle.h"

namespace engine {

// A call written in a file, "Object/Component.Operation(argument)", made when a button is
// pressed. A path that names an object of the binding's own file (a template's root, say) calls
// that very object, whatever it is called by then: an instance of a template answers its own
// buttons. Any other path is looked up by name when the call is made, since the object may live
// in another scene, like the universal object.
struct Binding {
  std::string objectPath;  // a name, or names separated by '/' down the hierarchy
  std::string component;
  std::string operation;
  std::string argument;
  bool hasArgument = false;
  bool inOwnFile = false;  // objectPath named an object of the file; `target` is that object
  ObjectRef target;

  // Parses "Object/Component.Operation(arg)"; an error message when malformed.
  static std::string parse(std::string_view text, Binding& out);
  std::string describe() const;
};

// Makes the call; returns an empty string, or what went wrong (logged by callers).
std::string invoke(Engine& engine, const Binding& binding);
// Makes every call of a list (a button's presses, a slider's changes), logging each that fails
// with the name of `caller`. Walks a copy: an operation may rewrite the list or destroy its owner.
void invokeAll(Engine& engine, std::vector<Binding> calls, const GameObject& caller);

template <>
struct FieldCodec<Binding> {
  static void read(const Json& j, Binding& out, ReadContext& ctx);
};

}  // namespace engine
