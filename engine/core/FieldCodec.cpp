#include "engine/core/FieldCodec.h"

#include <cstdlib>

namespace engine {

std::string jsonKind(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

void readFloats(const Json& j, float* out, size_t count, ReadContext& ctx) {
  if (!j.is_array() || j.size() != count) ctx.fail("expected an array of " + std::to_string(count) + " numbers");
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) ctx.fail("entry " + std::to_string(i) + " is not a number");
    out[i] = j[i].get<float>();
  }
}

namespace {

bool parseHexColour(const std::string& s, Colour& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  auto channel = [&](size_t at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
  out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
  return true;
}

}  // namespace

void FieldCodec<Colour>::read(const Json& j, Colour& out, ReadContext& ctx) {
  if (j.is_string()) {
    if (!parseHexColour(j.get<std::string>(), out)) ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) ctx.fail("expected a colour [r, g, b] or [r, g, b, a]");
  float c[4] = {1, 1, 1, 1};
  readFloats(j, c, j.size(), ctx);
  out = {c[0], c[1], c[2], c[3]};
}

void FieldCodec<ObjectRef>::read(const Json& j, ObjectRef& out, ReadContext& ctx) {
  if (j.is_null()) return void(out = {});
  if (!j.is_string()) ctx.fail("expected an object path, found " + jsonKind(j));
  const std::string path = j.get<std::string>();
  ctx.defer([&out, path, &ctx] {
    GameObject* o = ctx.resolve(path);
    if (!o) ctx.fail("no object at path '" + path + "'");
    out = o;
  });
}

}  // namespace engine
