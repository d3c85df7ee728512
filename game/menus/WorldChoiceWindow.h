#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "game/world/WorldChoice.h"

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace game {

class ScriptManager;

// The character creator's choice of a new world: a seed, random as the window first opens and
// editable, and one of three sizes. Start does what Play does, into the world chosen; a seed
// that is not a whole number in range is refused, saying so in the window, which stays. Close,
// Escape and the pad's start go back to the creator. It sits on the element holding the window
// ("UI_WorldChoice", menus/Names.h).
class WorldChoiceWindow : public engine::Component {
 public:
  void Open();
  void Close();
  void SizeSmall();
  void SizeMedium();
  void SizeLarge();
  void Start();

  bool isOpen() const;
  world::WorldSize chosenSize() const { return size_; }

  void onCreate() override;
  void onFrame() override;
  static void reflect(engine::TypeBuilder<WorldChoiceWindow>& b);

 private:
  void choose(std::size_t size);

  ScriptManager* scriptManager = nullptr;
  engine::ObjectRef window_;
  engine::ComponentRef<engine::InputField> seedField_;
  engine::ComponentRef<engine::Text> message_;
  // The mark that shows which size is chosen, one for each size button.
  std::array<engine::ObjectRef, 3> chosenMarks_;
  world::WorldSize size_;
  bool seedDrawn_ = false;
};

}  // namespace game
