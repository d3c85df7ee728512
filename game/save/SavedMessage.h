#pragma once
// The saved message (UIManager.saveText): in the world after the save window's save, and in the
// creator when the first save fails. It says whether the save was written and never claims a
// save that failed.
#include <string>

#include "game/save/SaveFile.h"

namespace game {

class ScriptManager;

// What the message says after a save with this outcome.
std::string savedMessageFor(const Result<void, SaveFileError>& saved);

// Writes the outcome into the message and plays its cue, "SaveText_ShowMessage".
void showSavedMessage(ScriptManager& hub, const Result<void, SaveFileError>& saved);

}  // namespace game
