#pragma once
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

// A full-screen notice over everything the scenes show, for a fault the game cannot go on with
// (faulty content): a dark panel with a title, the fault's message and a line of `hint` below.
// It is made of ordinary UI objects on a canvas drawn above every other, carried across loads,
// and takes every press. Showing another puts its message and hint in the same notice.
inline constexpr std::string_view faultNoticeName = "Engine_FaultNotice";
GameObject& showFaultNotice(Engine& engine, const std::string& message, const std::string& hint);

}  // namespace engine
