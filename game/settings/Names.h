#pragma once
// What the settings find by name: their file in the data directory, and the settings window's
// elements as the scenes name them.
#include <string_view>

namespace game::settings::names {

inline constexpr std::string_view fileName = "settings.json";
// Where a damaged or foreign settings file is kept, beside it.
inline constexpr std::string_view setAsideSuffix = ".damaged";
// The format tag every settings file carries: a JSON file without it is not ours.
inline constexpr std::string_view format = "blockside-settings";

// The element carrying Settings_Window, the window below it.
inline constexpr std::string_view element = "UI_Settings";
inline constexpr std::string_view window = "UI_Window_Settings";
inline constexpr std::string_view musicSlider = "UI_Slider_Music";
inline constexpr std::string_view effectsSlider = "UI_Slider_Effects";
inline constexpr std::string_view uiScaleSlider = "UI_Slider_UiScale";
inline constexpr std::string_view bindLeftButton = "UI_Button_Bind_Left";
inline constexpr std::string_view bindRightButton = "UI_Button_Bind_Right";
inline constexpr std::string_view bindJumpButton = "UI_Button_Bind_Jump";
inline constexpr std::string_view fullscreenToggle = "UI_Toggle_Fullscreen";
// The child label of a bind button showing its key, and the window's line for messages.
inline constexpr std::string_view keyLabel = "Key";
// The label beside a slider showing its value in percent.
inline constexpr std::string_view valueLabel = "Value";
inline constexpr std::string_view messageLabel = "Message";

}  // namespace game::settings::names
