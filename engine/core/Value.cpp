/*
 * Renders a Value as text for messages such as the one a bound operation returns when its argument
 * has the wrong kind.
 */
#include "engine/core/Value.h"

#include "engine/core/GameObject.h"

namespace engine {

std::string Value::describe() const {
  struct Describe {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    // std::to_string gives six decimals: 1.5f reads "1.500000".
    std::string operator()(float f) const { return std::to_string(f); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const ObjectRef& o) const { return o ? "object " + o->name() : "missing object"; }
  };
  return std::visit(Describe{}, v_);
}

}  // namespace engine
