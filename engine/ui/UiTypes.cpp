/*
 * Makes the UI components known to the type registry by name and gives the engine a single Ui
 * service. installUi registers the types before it looks for a Ui, and both steps can be repeated.
 */
#include "engine/ui/Button.h"
#include "engine/core/FieldCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"

namespace engine {

void registerUiTypes(TypeRegistry& types) {
  // One name stands for the whole list: once it is registered, none of the types below is added.
  if (types.byName("Canvas")) return;
  types.add<Canvas>("Canvas");
  types.add<RectTransform>("RectTransform");
  types.add<UiImage>("Image");
  types.add<Text>("Text");
  types.add<Button>("Button");
  types.add<InputField>("InputField");
  types.add<EventTrigger>("EventTrigger");
  types.add<Slider>("Slider");
  types.add<Toggle>("Toggle");
  types.add<NavigationGroup>("NavigationGroup");
}

Ui& installUi(Engine& engine, std::vector<std::filesystem::path> fontDirectories,
              std::optional<FallbackFont> fallback) {
  registerUiTypes(engine.types());
  // With a Ui already installed, the font directories and fallback passed here go unused.
  if (Ui* ui = engine.find<Ui>()) return *ui;
  return engine.add(std::make_unique<Ui>(engine, std::move(fontDirectories), std::move(fallback)));
}

}  // namespace engine
