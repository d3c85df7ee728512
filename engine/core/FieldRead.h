#pragma once
// Reading one field of a scene or template file, declared without the JSON library itself: the
// headers that describe components (their reflect functions) need no more than this. The codecs
// that read each kind of field are in FieldCodec.h, where the readers are made: a source file
// that registers types, defines a reflect function or reads JSON includes it (a reader that no
// such file made is a link error naming readField<T>).
#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::json;
class ReadContext;

template <class T, class Enable = void>
struct FieldCodec;  // read(const Json&, T&, ReadContext&)

template <class T>
void readField(const Json& j, T& out, ReadContext& ctx);

}  // namespace engine
