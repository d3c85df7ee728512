#pragma once
// The menus' names, as the scenes name them: the elements the menus find beside those of the
// UI registry (UIManager), and the sounds and cues they play.
#include <string_view>

#include "game/frame/Names.h"

namespace game::menus::names {

// Main menu, where the game may end itself (Platform::canQuit).
inline constexpr std::string_view quitButton = "UI_Button_Quit";
// The box of the main menu's save notice (UIManager.saveNotice), hidden until it has something
// to say.
inline constexpr std::string_view saveNoticeBox = "Box";
// World: the phone's pause button, the pause window and the question quitting asks. The pause
// component sits on the element holding both windows.
inline constexpr std::string_view pauseButton = "UI_Button_Pause";
inline constexpr std::string_view pause = "UI_Pause";
inline constexpr std::string_view pauseWindow = "UI_Window_Pause";
inline constexpr std::string_view quitSaveWindow = "UI_Window_QuitSave";
// Each window's framed panel, which holds its buttons.
inline constexpr std::string_view panel = "Panel";
// The first button of each window, which a gamepad player finds focused when it opens.
inline constexpr std::string_view resumeButton = "UI_Button_PauseResume";
inline constexpr std::string_view quitSaveButton = "UI_Button_QuitSave";
// The question's line saying why a save before quitting failed.
inline constexpr std::string_view quitMessage = "Message";
// The creator's label inside the name field, which shows what was typed.
inline constexpr std::string_view nameInputLabel = "Text_NameInput";

namespace sounds {
inline constexpr const char* button = frame::names::sounds::menuButton;
inline constexpr const char* windowOpen = frame::names::sounds::windowOpen;
inline constexpr const char* windowClose = frame::names::sounds::windowClose;
// A colour picked, and a name refused.
inline constexpr const char* tick = frame::names::sounds::tick;
}  // namespace sounds

namespace cues {
inline constexpr const char* newGameShiftRight = "Button_NewGame_ShiftRight";
inline constexpr const char* newGameShiftLeft = "Button_NewGame_ShiftLeft";
inline constexpr const char* loadGameShiftRight = "Button_LoadGame_ShiftRight";
inline constexpr const char* loadGameShiftLeft = "Button_LoadGame_ShiftLeft";
inline constexpr const char* loadGamePress = "Button_LoadGame_Press";
inline constexpr const char* confirmNewGameOpen = "ConfirmNewGame_BG_Open";
inline constexpr const char* confirmNewGameClose = "ConfirmNewGame_BG_Close";
inline constexpr const char* noSaveMessageOpen = "NoSaveExistsMsg_Open";
inline constexpr const char* invalidName = "PlayerNameInputField_InvalidName";
inline constexpr const char* buttonPress = frame::names::cues::buttonPress;
}  // namespace cues

// Character creator: the world choice. Its component sits on the element holding the window; the
// window's panel holds the seed field, the size buttons (each with its mark of the chosen one)
// and the line that says why a seed was refused.
inline constexpr std::string_view worldChoice = "UI_WorldChoice";
inline constexpr std::string_view worldChoiceWindow = "UI_Window_WorldChoice";
inline constexpr std::string_view seedField = "UI_InputField_Seed";
inline constexpr std::string_view worldChoiceMessage = "Message";
inline constexpr std::string_view sizeButtons[] = {"UI_Button_SizeSmall", "UI_Button_SizeMedium", "UI_Button_SizeLarge"};
inline constexpr std::string_view chosenMark = "Chosen";
// The creator's controller, which Start plays through.
inline constexpr std::string_view playerCreation = "PlayerCreation";

}  // namespace game::menus::names
