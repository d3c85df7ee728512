#pragma once
// The save window's names, as the content names them: the sounds and cues it plays.
#include "game/frame/Names.h"

namespace game::save::names {

namespace sounds {
inline constexpr const char* windowOpen = frame::names::sounds::windowOpen;
inline constexpr const char* windowClose = frame::names::sounds::windowClose;
}  // namespace sounds

namespace cues {
inline constexpr const char* saveWindowOpen = "SaveWindow_Open";
inline constexpr const char* saveWindowClose = "SaveWindow_Close";
inline constexpr const char* savedMessage = "SaveText_ShowMessage";
}  // namespace cues

}  // namespace game::save::names
