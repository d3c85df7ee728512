// The Ui's use without a pointer: the keyboard's and gamepad's focus (see Ui.h).
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

const Colour focusColour{1.0f, 0.85f, 0.29f, 1.0f};
// The outline's width in screen pixels, and how far it stands off the element.
constexpr float focusWidth = 5, focusMargin = 4;

bool interactable(const GameObject& o) {
  if (const auto* b = o.getComponent<Button>(); b && b->isActiveAndEnabled()) return b->interactable();
  if (const auto* t = o.getComponent<Toggle>(); t && t->isActiveAndEnabled()) return t->interactable();
  if (const auto* s = o.getComponent<Slider>(); s && s->isActiveAndEnabled()) return s->interactable();
  return false;
}

// Rows from the top (elements whose centres lie within half the shorter one's height of the
// row's first share it), each row from the left.
void sortInReadingOrder(std::vector<std::pair<GameObject*, UiRect>>& items) {
  std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return a.second.centre().y < b.second.centre().y; });
  for (size_t start = 0; start < items.size();) {
    size_t end = start + 1;
    const UiRect& first = items[start].second;
    while (end < items.size()) {
      const UiRect& r = items[end].second;
      if (r.centre().y - first.centre().y >= std::min(r.size().y, first.size().y) / 2) break;
      ++end;
    }
    std::stable_sort(items.begin() + static_cast<long>(start), items.begin() + static_cast<long>(end),
                     [](auto& a, auto& b) { return a.second.centre().x < b.second.centre().x; });
    start = end;
  }
}

const NavigationGroup* groupOf(const GameObject& element) {
  for (const Transform* t = &element.transform(); t; t = t->parent())
    if (const auto* g = t->gameObject().getComponent<NavigationGroup>(); g && g->isActiveAndEnabled()) return g;
  return nullptr;
}

}  // namespace

// Pressable means what a pointer at its centre would press: an element under an open window
// is left out.
bool Ui::pressable(const GameObject& element) {
  if (!interactable(element) || !isVisible(element)) return false;
  const auto rect = screenRect(element);
  if (!rect) return false;
  const std::vector<GameObject*> hits = raycast(rect->centre());
  return !hits.empty() && pressTarget(hits.front()) == &element;
}

void Ui::collectNavigable(GameObject& object, std::vector<GameObject*>& out) {
  if (!object.activeInHierarchy()) return;
  if (pressable(object)) out.push_back(&object);
  for (Transform* child : object.transform().children()) collectNavigable(child->gameObject(), out);
}

std::vector<GameObject*> Ui::navigable() {
  std::vector<GameObject*> found;
  for (Canvas* canvas : rootCanvases()) collectNavigable(canvas->gameObject(), found);
  std::vector<std::pair<GameObject*, UiRect>> items;
  for (GameObject* o : found) items.emplace_back(o, *screenRect(*o));
  sortInReadingOrder(items);
  std::vector<GameObject*> ordered;
  for (auto& [o, rect] : items) ordered.push_back(o);
  return ordered;
}

GameObject* Ui::navigationFocus() {
  GameObject* o = navigationFocus_.get();
  return o && pressable(*o) ? o : nullptr;
}

void Ui::setNavigationFocus(GameObject* element) {
  if (navigationFocus_.get() == element) return;
  navigationFocus_ = element;
  invalidate();
}

// From the focused element `direction` steps along the reading order, wrapping round; with no
// focus, the first (forward) or last (back) element.
void Ui::moveFocus(int direction) {
  const std::vector<GameObject*> order = navigable();
  if (order.empty()) return setNavigationFocus(nullptr);
  const auto at = std::find(order.begin(), order.end(), navigationFocus());
  const long n = static_cast<long>(order.size());
  long next = direction > 0 ? 0 : n - 1;
  if (at != order.end()) next = ((at - order.begin()) + direction + n) % n;
  setNavigationFocus(order[static_cast<size_t>(next)]);
}

// The set is looked at again only after a paint (whatever opens or closes paints), and only
// while a pad is plugged in; the first look after plugging in only takes note, so that the pad's
// first press moves the focus from nothing as it always does. Elements that open beside the
// focus (a screen whose buttons come in one after the other) leave it where it is.
void Ui::focusWhatOpened(const Input& input) {
  if (!input.gamepadConnected()) {
    navigableSeen_.clear();
    navigableSeenValid_ = false;
    return;
  }
  if (navigableSeenValid_ && navigableSeenAt_ == paintCount_) return;
  const std::vector<GameObject*> now = navigable();
  // The same elements in another order (a resize, a slide) is no change.
  const auto seenBefore = [&](GameObject* o) {
    return std::find(navigableSeen_.begin(), navigableSeen_.end(), ObjectRef(o)) != navigableSeen_.end();
  };
  const bool changed =
      navigableSeenValid_ && (now.size() != navigableSeen_.size() || !std::all_of(now.begin(), now.end(), seenBefore));
  navigableSeen_.assign(now.begin(), now.end());
  navigableSeenValid_ = true;
  navigableSeenAt_ = paintCount_;
  if (!changed || !input.usingGamepad()) return;
  if (const GameObject* held = navigationFocus(); held && takesFocusOnOpening(*held)) return;
  if (GameObject* focus = focusOnOpening(now)) setNavigationFocus(focus);
}

bool Ui::takesFocusOnOpening(const GameObject& element) {
  const NavigationGroup* group = groupOf(element);
  return !group || group->focusOnOpen;
}

// `navigable` is in reading order: the first that may take the focus, unless a group names one.
GameObject* Ui::focusOnOpening(const std::vector<GameObject*>& navigable) {
  GameObject* first = nullptr;
  for (GameObject* o : navigable) {
    if (!takesFocusOnOpening(*o)) continue;
    if (const NavigationGroup* group = groupOf(*o); group && o->name() == group->first) return o;
    if (!first) first = o;
  }
  return first;
}

void Ui::pressFocused() {
  GameObject* o = navigationFocus();
  if (!o) return;
  if (Button* b = o->getComponent<Button>()) b->click();
  else if (Toggle* t = o->getComponent<Toggle>()) t->flip();
}

void Ui::navigate(Input& input, bool textFieldHadKeys) {
  using B = GamepadButton;
  const bool shift = input.key(Key::LeftShift) || input.key(Key::RightShift);
  if (input.gamepadButtonDown(B::dpdown) || input.keyDown(Key::Down) || (input.keyDown(Key::Tab) && !shift)) moveFocus(1);
  if (input.gamepadButtonDown(B::dpup) || input.keyDown(Key::Up) || (input.keyDown(Key::Tab) && shift)) moveFocus(-1);
  GameObject* focus = navigationFocus();
  if (!focus) return;
  if (input.gamepadButtonDown(B::b)) {
    input.claimGamepadButton(B::b);
    return setNavigationFocus(nullptr);
  }
  if (Slider* slider = focus->getComponent<Slider>()) {
    // The d-pad steps the slider rather than walking while the slider has the focus.
    if (input.gamepadButtonDown(B::dpleft) || input.keyDown(Key::Left)) slider->step(-1);
    if (input.gamepadButtonDown(B::dpright) || input.keyDown(Key::Right)) slider->step(1);
    input.claimGamepadButton(B::dpleft);
    input.claimGamepadButton(B::dpright);
  }
  if (input.gamepadButtonDown(B::a) || (input.keyDown(Key::Return) && !textFieldHadKeys)) {
    input.claimGamepadButton(B::a);
    pressFocused();
  }
}

void Ui::paintFocus(UiDrawList& out) {
  const GameObject* o = navigationFocus();
  const auto rect = o ? screenRect(*o) : std::nullopt;
  if (!rect) return;
  const Vec2 a = rect->min - Vec2(focusMargin), b = rect->max + Vec2(focusMargin);
  const float w = focusWidth;
  for (const UiRect& edge : {UiRect{{a.x - w, a.y - w}, {b.x + w, a.y}}, UiRect{{a.x - w, b.y}, {b.x + w, b.y + w}},
                             UiRect{{a.x - w, a.y}, {a.x, b.y}}, UiRect{{b.x, a.y}, {b.x + w, b.y}}}) {
    UiQuad q;
    q.rect = edge;
    q.colour = focusColour;
    q.element = o;
    out.quads.push_back(q);
  }
}

}  // namespace engine
