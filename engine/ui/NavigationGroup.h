#pragma once
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {

// How the elements below this object take the pad's focus (Ui.h) when a screen or window opens
// while the player plays with the pad: the first of them in reading order, unless the one named
// `first` is there. With `focusOnOpen` off they never take it so, and a focus on one of them
// gives way to what opens: the play screen's buttons, which show while the pad walks and jumps,
// would otherwise take the south button from the game. The nearest group above an element
// decides; an element under none takes the focus as by default.
//   {"type": "NavigationGroup", "first": "UI_Button_No"}
//   {"type": "NavigationGroup", "focusOnOpen": false}
class NavigationGroup : public Component {
 public:
  bool focusOnOpen = true;
  std::string first;

  static void reflect(TypeBuilder<NavigationGroup>& b);
};

}  // namespace engine
