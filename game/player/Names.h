#pragma once
// The player's names, as the content names them: the objects it finds, the animator states of
// the walk, the input axis of the camera's zoom, and the sounds, cues and routine it plays or
// starts by name.

namespace game::player::names {

// The character's child whose particles show a health pack's healing.
inline constexpr const char* healthEffect = "ParticleSystem_HealthPack";
// A jump pad is known by its object's name.
inline constexpr const char* jumpPad = "JumpPad";
// The routine lava starts with the damage as its argument.
inline constexpr const char* takeDamageRoutine = "TakeDamage";
inline constexpr const char* zoomAxis = "Mouse ScrollWheel";

namespace states {
inline constexpr const char* fall = "Anim_Fall";
inline constexpr const char* run = "Anim_Run";
inline constexpr const char* runTorch = "Anim_Run_Torch";
inline constexpr const char* idle = "Anim_Idle";
inline constexpr const char* idleTorch = "Anim_Idle_Torch";
}  // namespace states

namespace sounds {
// A jump, and also a hurt.
inline constexpr const char* jump = "Jump";
inline constexpr const char* jumpPad = "JumpPad";
inline constexpr const char* gameOver = "GameOver";
}  // namespace sounds

namespace cues {
inline constexpr const char* healthDeduct = "HealthBar_Deduct";
inline constexpr const char* gameOverOpen = "GameOver_Open";
inline constexpr const char* gameOverBackground = "GameOverScreen_Alpha";
}  // namespace cues

}  // namespace game::player::names
