#include "engine/scene/Binding.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<Binding>::read(const Json& j, Binding& out, ReadContext& ctx) {
  if (!j.is_string()) ctx.fail("expected \"Object/Component.Operation(argument)\"");
  if (std::string error = Binding::parse(j.get<std::string>(), out); !error.empty()) ctx.fail(error);
  // Resolved once the whole file is built, so that a binding may name any object of it.
  ctx.defer([&out, &ctx] {
    if (GameObject* own = ctx.resolve(out.objectPath)) {
      out.inOwnFile = true;
      out.target = own;
    }
  });
}

std::string Binding::parse(std::string_view text, Binding& out) {
  out = {};
  std::string_view call = text;
  if (const size_t open = call.find('('); open != std::string_view::npos) {
    if (call.back() != ')') return "binding '" + std::string(text) + "' lacks the closing parenthesis";
    out.argument = std::string(call.substr(open + 1, call.size() - open - 2));
    out.hasArgument = true;
    call = call.substr(0, open);
  }
  const size_t dot = call.rfind('.');
  const size_t slash = call.rfind('/', dot);
  if (dot == std::string_view::npos || slash == std::string_view::npos || slash == 0 || dot < slash + 2 ||
      dot + 1 == call.size())
    return "binding '" + std::string(text) + "' is not \"Object/Component.Operation(argument)\"";
  out.objectPath = std::string(call.substr(0, slash));
  out.component = std::string(call.substr(slash + 1, dot - slash - 1));
  out.operation = std::string(call.substr(dot + 1));
  return {};
}

std::string Binding::describe() const {
  return objectPath + "/" + component + "." + operation + (hasArgument ? "(" + argument + ")" : "()");
}

namespace {

GameObject* findByPath(World& world, std::string_view path) {
  const size_t slash = path.find('/');
  GameObject* object = world.find(path.substr(0, slash));
  if (object && slash != std::string_view::npos) {
    Transform* t = object->transform().find(path.substr(slash + 1));
    object = t ? &t->gameObject() : nullptr;
  }
  return object;
}

// The object a binding calls: its own file's object while that exists, else the first active
// object found by the path.
GameObject* targetOf(World& world, const Binding& b) {
  return b.inOwnFile ? b.target.get() : findByPath(world, b.objectPath);
}

}  // namespace

void invokeAll(Engine& engine, std::vector<Binding> calls, const GameObject& caller) {
  for (const Binding& b : calls)
    if (std::string error = invoke(engine, b); !error.empty()) engine.log().error(caller.name() + ": " + error);
}

std::string invoke(Engine& engine, const Binding& b) {
  GameObject* object = targetOf(engine.world(), b);
  if (!object && b.inOwnFile) return b.describe() + ": its object '" + b.objectPath + "' is gone";
  if (!object) return b.describe() + ": no active object '" + b.objectPath + "'";
  Component* component = object->getComponent(b.component);
  if (!component) return b.describe() + ": object has no component " + b.component;
  const std::string error =
      engine.types().invoke(*component, b.operation, b.hasArgument ? Value(b.argument) : Value());
  return error.empty() ? error : b.describe() + ": " + error;
}

}  // namespace engine
