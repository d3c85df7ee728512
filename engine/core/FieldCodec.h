#pragma once
// How each kind of public field is read from a scene or prefab file.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/FieldRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

template <class T>
void readField(const Json& j, T& out, ReadContext& ctx) {
  FieldCodec<T>::read(j, out, ctx);
}

std::string jsonKind(const Json& j);

// Every number a file gives a float field (a coordinate, a size, a speed) lies within this of 0:
// what is built from them (cells of the block grid, bounds, matrices, physics) stays in range.
inline constexpr double maxFieldMagnitude = 1e6;
// The number as a float within ±maxFieldMagnitude; fails naming the value otherwise.
float readBoundedFloat(const Json& j, ReadContext& ctx);
// The whole number when T holds it; fails naming the value otherwise.
int64_t readWholeNumber(const Json& j, int64_t min, uint64_t max, ReadContext& ctx);

template <>
struct FieldCodec<bool> {
  static void read(const Json& j, bool& out, ReadContext& ctx) {
    if (!j.is_boolean()) ctx.fail("expected true or false, found " + jsonKind(j));
    out = j.get<bool>();
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void read(const Json& j, T& out, ReadContext& ctx) {
    out = static_cast<T>(readWholeNumber(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), ctx));
  }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void read(const Json& j, T& out, ReadContext& ctx) { out = readBoundedFloat(j, ctx); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void read(const Json& j, T& out, ReadContext& ctx) {
    using Base = std::underlying_type_t<T>;
    if (!j.is_number_integer()) ctx.fail("expected the enumeration's number, found " + jsonKind(j));
    out = static_cast<T>(readWholeNumber(j, std::numeric_limits<Base>::min(), std::numeric_limits<Base>::max(), ctx));
  }
};

template <>
struct FieldCodec<std::string> {
  static void read(const Json& j, std::string& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.fail("expected a string, found " + jsonKind(j));
    out = j.get<std::string>();
  }
};

void readFloats(const Json& j, float* out, size_t count, ReadContext& ctx);

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static void read(const Json& j, glm::vec<N, float, glm::defaultp>& out, ReadContext& ctx) {
    readFloats(j, &out[0], N, ctx);
  }
};

// Rotations are written as Euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<Quat> {
  static void read(const Json& j, Quat& out, ReadContext& ctx) {
    Vec3 e;
    readFloats(j, &e[0], 3, ctx);
    out = eulerDegrees(e);
  }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Colour> {
  static void read(const Json& j, Colour& out, ReadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.fail("expected an array, found " + jsonKind(j));
    out.clear();
    out.resize(j.size());
    const std::string key = ctx.key;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.key = key + "[" + std::to_string(i) + "]";
      readField(j[i], out[i], ctx);
    }
    ctx.key = key;
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static void read(const Json& j, std::array<T, N>& out, ReadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.fail("expected an array of " + std::to_string(N) + " entries");
    const std::string key = ctx.key;
    for (size_t i = 0; i < N; ++i) {
      ctx.key = key + "[" + std::to_string(i) + "]";
      readField(j[i], out[i], ctx);
    }
    ctx.key = key;
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void read(const Json& j, std::optional<T>& out, ReadContext& ctx) {
    if (j.is_null()) return out.reset();
    readField(j, out.emplace(), ctx);
  }
};

// Object references: a path of object names from a root of the same file ("Canvas/UI_Bar").
// null leaves the reference empty on purpose.
template <>
struct FieldCodec<ObjectRef> {
  static void read(const Json& j, ObjectRef& out, ReadContext& ctx);
};

template <class T>
struct FieldCodec<ComponentRef<T>> {
  static void read(const Json& j, ComponentRef<T>& out, ReadContext& ctx) {
    if (j.is_null()) return void(out = {});
    if (!j.is_string()) ctx.fail("expected an object path, found " + jsonKind(j));
    const std::string path = j.get<std::string>();
    ctx.defer([&out, path, &ctx] {
      GameObject* o = ctx.resolve(path);
      if (!o) ctx.fail("no object at path '" + path + "'");
      T* c = o->getComponent<T>();
      if (!c) ctx.fail("object '" + path + "' has no component of the referenced type");
      out = c;
    });
  }
};

// Resources by path under the content's resource folder; a path to nothing is an error.
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
  static void read(const Json& j, std::shared_ptr<R>& out, ReadContext& ctx) {
    if (j.is_null()) return out.reset();
    if (!j.is_string()) ctx.fail("expected a resource path, found " + jsonKind(j));
    const std::string path = j.get<std::string>();
    if (!ctx.resources()) ctx.fail("resources are not available here");
    out = std::static_pointer_cast<R>(ctx.resources()->loadAny(typeid(R), path));
    if (!out) ctx.fail("no resource '" + path + "' of the expected kind");
  }
};

template <class T>
concept Record = requires(RecordBuilder<T>& b) { T::reflect(b); };

template <Record T>
struct FieldCodec<T> {
  static void read(const Json& j, T& out, ReadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected a record, found " + jsonKind(j));
    RecordBuilder<T> builder;
    T::reflect(builder);
    const std::string key = ctx.key;
    for (const auto& item : j.items()) {
      const std::string& name = item.key();
      ctx.key = key + "." + name;
      auto it = std::find_if(builder.fields().begin(), builder.fields().end(), [&](auto& f) { return name == f.name; });
      if (it == builder.fields().end()) ctx.fail("unknown field");
      it->read(out, item.value(), ctx);
    }
    ctx.key = key;
  }
};

}  // namespace engine
