/*
 * Registers the group's two settings as named fields, so that they can be authored as data.
 */
#include "engine/ui/NavigationGroup.h"

#include "engine/core/FieldCodec.h"

namespace engine {

void NavigationGroup::reflect(TypeBuilder<NavigationGroup>& b) {
  b.field("focusOnOpen", &NavigationGroup::focusOnOpen).field("first", &NavigationGroup::first);
}

}  // namespace engine
