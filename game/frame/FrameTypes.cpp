/*
 * Enters the frame's components in the type registry, each under a text name: the managers, the
 * button press animation and the small helpers.
 */
#include "game/frame/FrameTypes.h"

#include "engine/core/FieldCodec.h"
#include "game/frame/AnimationManager.h"
#include "game/frame/LoadingManager.h"
#include "game/frame/ScriptManager.h"
#include "game/frame/SmallComponents.h"
#include "game/frame/SoundManager.h"
#include "game/frame/UIManager.h"

namespace game {

void registerFrameTypes(engine::TypeRegistry& types) {
  // Each string spells its class's name exactly, case included, as "openScene" shows; renaming a
  // class does not change its string.
  types.add<ScriptManager>("ScriptManager");
  types.add<SoundManager>("SoundManager");
  types.add<UIManager>("UIManager");
  types.add<UI_Locate>("UI_Locate");
  types.add<LoadingManager>("LoadingManager");
  types.add<AnimationManager>("AnimationManager");
  types.add<Button_PressAnimation>("Button_PressAnimation");
  types.add<DontDestroyOnLoad>("DontDestroyOnLoad");
  types.add<Application_TargetFrameRate>("Application_TargetFrameRate");
  types.add<openScene>("openScene");
  types.add<EditorOnly>("EditorOnly");
}

}  // namespace game
