/*
 * Checks JSON values and turns them into numbers, colours and object references for the field
 * codecs. Each reader tests the value's kind first and reports a mismatch through ctx.fail; the
 * lines after such a call count on it not returning. Colour arrays go through readFloats, which
 * bounds each entry with readBoundedFloat, while object paths are looked up in a deferred step.
 */
#include "engine/core/FieldCodec.h"

#include <cmath>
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

float readBoundedFloat(const Json& j, ReadContext& ctx) {
  if (!j.is_number()) ctx.fail("expected a number, found " + jsonKind(j));
  const double value = j.get<double>();
  // The negated <= also refuses NaN, which fails every comparison.
  if (!(std::abs(value) <= maxFieldMagnitude))
    ctx.fail(j.dump() + " is out of range: numbers here lie within ±" + std::to_string(static_cast<int64_t>(maxFieldMagnitude)));
  return static_cast<float>(value);
}

int64_t readWholeNumber(const Json& j, int64_t min, uint64_t max, ReadContext& ctx) {
  if (!j.is_number_integer()) ctx.fail("expected a whole number, found " + jsonKind(j));
  const bool negative = !j.is_number_unsigned() && j.get<int64_t>() < 0;
  // Non-negative values are compared unsigned, so a uint64_t field can hold 18446744073709551615:
  // it returns as -1 and the caller's cast restores it.
  const bool fits = negative ? j.get<int64_t>() >= min : j.get<uint64_t>() <= max;
  if (!fits) ctx.fail(j.dump() + " is out of range: whole numbers here run from " + std::to_string(min) + " to " + std::to_string(max));
  return negative ? j.get<int64_t>() : static_cast<int64_t>(j.get<uint64_t>());
}

void readFloats(const Json& j, float* out, size_t count, ReadContext& ctx) {
  if (!j.is_array() || j.size() != count) ctx.fail("expected an array of " + std::to_string(count) + " numbers");
  // Each index is added to the key, as in size[2], so a failure names the entry.
  const std::string key = ctx.key;
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) ctx.fail("entry " + std::to_string(i) + " is not a number");
    ctx.key = key + "[" + std::to_string(i) + "]";
    out[i] = readBoundedFloat(j[i], ctx);
  }
  ctx.key = key;
}

namespace {

bool parseHexColour(const std::string& s, Colour& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // strtol would accept a sign or stop early at a bad character, so every digit is checked first.
  for (size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  // "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha 1.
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
  // Captures out and ctx by reference: both must stay alive and in place until this runs.
  ctx.defer([&out, path, &ctx] {
    GameObject* o = ctx.resolve(path);
    if (!o) ctx.fail("no object at path '" + path + "'");
    out = o;
  });
}

}  // namespace engine
