// The save code reports its outcomes in the engine's Result, as the files service does.
#pragma once

#include "engine/core/Result.h"

namespace game {

using engine::Failure;
using engine::Result;

}  // namespace game
