#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// The caret shows for the first half of each period.
constexpr double caretPeriod = 1.0;

Vec2 screenSizeOf(const Engine& engine) {
  const Platform* platform = engine.find<Platform>();
  return platform ? platform->screenSize() : Vec2(1280, 720);
}

}  // namespace

Ui::Ui(Engine& engine, std::vector<std::filesystem::path> fontDirectories, std::optional<FallbackFont> fallback)
    : engine_(engine),
      fonts_(std::move(fontDirectories), std::move(fallback)),
      moves_(engine_.world().motion().addReader()) {}

Ui::~Ui() = default;

void uiChanged(const Component& element, UiChange what) {
  if (Ui* ui = element.engine().find<Ui>()) ui->invalidate(what);
}

void Ui::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  invalidate(UiChange::structure);
}

void Ui::removeCanvas(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  invalidate(UiChange::structure);
}

// Rectangles scale with their objects' transforms, and an element re-parented leaves or joins
// a canvas: a move of an object under a canvas, or of one the last paint showed, is a change of
// structure. Objects of the 3D world move freely without costing the UI a paint.
void Ui::followMoves() {
  const bool read = engine_.world().motion().read(moves_, [this](const GameObject& object) {
    if (!nodesStale_ && shapesUi(object)) invalidate(UiChange::structure);
  });
  if (!read) invalidate(UiChange::structure);
}

bool Ui::shapesUi(const GameObject& object) const {
  if (std::binary_search(paintedObjects_.begin(), paintedObjects_.end(), &object)) return true;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    for (const Canvas* c : canvases_)
      if (&c->gameObject() == &t->gameObject()) return true;
  return false;
}

std::vector<Canvas*> Ui::rootCanvases() const {
  std::vector<Canvas*> roots;
  for (Canvas* c : canvases_) {
    bool nested = false;
    for (Transform* t = c->transform().parent(); t && !nested; t = t->parent())
      if (Canvas* outer = t->gameObject().getComponent<Canvas>(); outer && outer->isActiveAndEnabled()) nested = true;
    if (!nested) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder() < b->sortOrder(); });
  return roots;
}

Ui::Placement Ui::canvasPlacement(const Canvas& canvas) const {
  const Vec2 screen = screenSizeOf(engine_);
  const float scale = canvas.scaleFor(screen) * scale_;
  return {{{0, 0}, screen / scale}, {{scale, scale}, {0, 0}}};
}

Ui::Placement Ui::childPlacement(const Placement& parent, const GameObject& child) {
  return childPlacement(parent, child.getComponent<RectTransform>(), child.transform());
}

Ui::Placement Ui::childPlacement(const Placement& parent, const RectTransform* rt, const Transform& transform) {
  const Anchoring a = rt ? rt->anchoring() : RectTransform::fill();
  const UiRect rect = placeInParent(parent.local, a);
  const Vec3 s = transform.localScale();
  UiSpace space = parent.space;
  if (rt && rt->fitInParent()) space = space.compose(fitInside(rect, a.pivot, inset(parent.local, rt->fitMargin())));
  return {rect, scaledAboutPivot(space, rect, a.pivot, {s.x, s.y})};
}

std::optional<Ui::Placement> Ui::placementOf(const GameObject& element) const {
  std::vector<const GameObject*> chain;  // element first, root last
  for (const Transform* t = &element.transform(); t; t = t->parent()) chain.push_back(&t->gameObject());
  // The outermost live canvas owns the element.
  auto root = chain.rend();
  for (auto it = chain.rbegin(); it != chain.rend() && root == chain.rend(); ++it)
    if (const Canvas* c = (*it)->getComponent<Canvas>(); c && c->isActiveAndEnabled()) root = it;
  if (root == chain.rend()) return std::nullopt;
  Placement p = canvasPlacement(*(*root)->getComponent<Canvas>());
  for (auto it = std::next(root); it != chain.rend(); ++it) p = childPlacement(p, **it);
  return p;
}

std::optional<UiRect> Ui::screenRect(const GameObject& element) const {
  if (auto p = placementOf(element)) return p->screen();
  return std::nullopt;
}

// The kept elements are in drawing order with their placements from the last paint: walked
// backwards, what covers comes first. Painting first brings both up to date.
std::vector<GameObject*> Ui::raycast(Vec2 point) {
  // The focus outline asks what is pressable once the elements are placed.
  if (!painting_) drawList();
  std::vector<GameObject*> hits;
  for (size_t i = nodes_.size(); i-- > 0;) {
    const Graphic* g = nodes_[i].graphic;
    if (g && g->enabled() && g->raycastTarget && placements_[i].screen().contains(point)) hits.push_back(nodes_[i].object);
  }
  return hits;
}

bool Ui::showsSomething(const GameObject& object, const Placement& p, const UiRect& screenBounds) const {
  if (!object.activeInHierarchy()) return false;
  const UiRect screen = p.screen();
  const Graphic* g = object.getComponent<Graphic>();
  if (g && g->showsSomething() && screen.area() > 0 && screen.overlaps(screenBounds)) return true;
  for (const Transform* child : object.transform().children())
    if (showsSomething(child->gameObject(), childPlacement(p, child->gameObject()), screenBounds)) return true;
  return false;
}

bool Ui::isVisible(const GameObject& element) const {
  if (!element.activeInHierarchy()) return false;
  const auto p = placementOf(element);
  return p && showsSomething(element, *p, {{0, 0}, screenSizeOf(engine_)});
}

std::optional<Vec2> Ui::pressPoint(std::string_view name) const {
  const GameObject* o = engine_.world().find(name);
  if (!o || !isVisible(*o)) return std::nullopt;
  return screenRect(*o)->centre();
}

GameObject* Ui::pressTarget(GameObject* hit) {
  // The press belongs to the nearest element that handles presses: a button's label or icon
  // presses the button.
  for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    if (o->getComponent<Button>() || o->getComponent<InputField>() || o->getComponent<EventTrigger>() ||
        o->getComponent<Toggle>() || o->getComponent<Slider>())
      return o;
  return hit;
}

void Ui::pointerDown(int pointer, Vec2 point) {
  const std::vector<GameObject*> hits = raycast(point);
  GameObject* target = hits.empty() ? nullptr : pressTarget(hits.front());
  // A press anywhere but on the focused field ends its editing; a pointer in use drops the
  // keyboard's and gamepad's focus.
  if (InputField* f = focused(); f && &f->gameObject() != target) setFocus(nullptr);
  setNavigationFocus(nullptr);
  std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer; });
  presses_.push_back({pointer, target, target ? screenRect(*target) : std::nullopt});
  if (!target) return;
  // The value goes under the pointer as it goes down: a press and release within one frame (a
  // touchpad's tap) leaves no held pointer for dragSliders to follow.
  if (auto* slider = target->getComponent<Slider>(); slider && slider->isActiveAndEnabled() && presses_.back().rect)
    slider->dragTo(point.x, *presses_.back().rect);
  // Handlers may add components to the object: walk a copy.
  std::vector<Component*> components;
  for (auto& c : target->components()) components.push_back(c.get());
  for (Component* c : components)
    if (c->isActiveAndEnabled()) c->onPointerDown();
}

void Ui::pointerUp(int pointer, Vec2 point) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == pointer; });
  if (it == presses_.end()) return;
  GameObject* target = it->target.get();
  presses_.erase(it);
  if (!target) return;
  const std::vector<GameObject*> hits = raycast(point);
  const bool over = !hits.empty() && pressTarget(hits.front()) == target;
  for (EventTrigger* trigger : target->getComponents<EventTrigger>())
    if (trigger->isActiveAndEnabled()) trigger->onPointerUp();
  if (Button* button = target->getComponent<Button>()) button->release(over);
  if (Toggle* toggle = target->getComponent<Toggle>()) toggle->release(over);
}

void Ui::setScale(float scale) {
  const float clamped = std::isfinite(scale) ? std::clamp(scale, minScale, maxScale) : 1.0f;
  if (clamped == scale_) return;
  scale_ = clamped;
  invalidate();
}

// A slider follows the pointer that went down on it for as long as that pointer is held.
void Ui::dragSliders(const Input& input) {
  for (const Press& press : presses_) {
    GameObject* target = press.target.get();
    Slider* slider = target ? target->getComponent<Slider>() : nullptr;
    if (!slider || !slider->isActiveAndEnabled()) continue;
    std::optional<Vec2> at;
    if (press.pointer == mousePointer) at = input.mousePosition();
    for (const Touch& t : input.touches())
      if (t.id == press.pointer) at = t.position;
    if (at && press.rect) slider->dragTo(at->x, *press.rect);
  }
}

InputField* Ui::focused() const { return focused_.get(); }

void Ui::setFocus(InputField* field) {
  InputField* old = focused_.get();
  if (old == field) return;
  focused_ = field;
  if (old) old->showFocus(false);
  if (field) field->showFocus(true);
}

void Ui::typeIntoFocused() {
  InputField* field = focused();
  if (!field) return;
  if (!field->isActiveAndEnabled() || !field->interactable) return setFocus(nullptr);
  const Input& input = engine_.get<Input>();
  const std::string& typed = input.text();
  for (size_t start = 0; start < typed.size();) {
    const size_t erase = std::min(typed.find(Input::erase, start), typed.size());
    if (erase > start) field->type(std::string_view(typed).substr(start, erase - start));
    if (erase < typed.size()) field->backspace();
    start = erase + 1;
  }
  if (input.keyDown(Key::Return)) setFocus(nullptr);
}

void Ui::processInput() {
  Input& input = engine_.get<Input>();
  const Platform* platform = engine_.find<Platform>();
  // Text typed this frame came before any press in it: it goes to the field focused until now.
  const bool textFieldHadKeys = focused() != nullptr;
  typeIntoFocused();
  focusWhatOpened(input);
  navigate(input, textFieldHadKeys);
  // On phones the platform reports the finger as touches (and perhaps as a mouse too): only the
  // touches count there, or each tap would press twice.
  if (!platform || !platform->isPhone()) {
    if (input.mouseButtonDown(0)) pointerDown(mousePointer, input.mousePosition());
    if (input.mouseButtonUp(0)) pointerUp(mousePointer, input.mousePosition());
  }
  const std::vector<Touch> touches = input.touches();
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::began) pointerDown(t.id, t.position);
    else if (t.phase == TouchPhase::ended || t.phase == TouchPhase::cancelled) pointerUp(t.id, t.position);
  }
  dragSliders(input);
}

// The blinking caret and the screen's size change without telling the UI: they are looked at here.
bool Ui::caretPhaseChanged() {
  if (!focused()) return false;
  const bool on = std::fmod(engine_.time().unscaledTime, caretPeriod) < caretPeriod / 2;
  return on != paintedCaretOn_;
}

void Ui::layout() {
  followMoves();
  if (caretPhaseChanged() || screenSizeOf(engine_) != paintedScreen_ || fonts_.generation() != paintedFonts_)
    invalidate();
  // Without a render scene (plain headless tests) the list is only built when asked for.
  if (drawListStale_ && engine_.find<RenderScene>()) buildDrawList();
}

// Every paint reaches what the renderer draws, whoever asked for it (a layout, a hit test, a
// focus query): no query can take a change that the screen then never shows.
void Ui::showOnScreen() {
  RenderScene* scene = engine_.find<RenderScene>();
  if (!scene) return;
  Overlay& overlay = scene->overlay();
  overlay.clear();
  for (const UiQuad& q : drawList_.quads) overlay.add({q.rect.min, q.rect.max, q.uvMin, q.uvMax, q.colour, q.texture});
}

// Gathering never changes the hierarchy, so the children can be walked in place.
void Ui::collectNodes(GameObject& object, const Canvas* canvas, int parent) {
  if (!object.activeInHierarchy()) return;
  const int index = static_cast<int>(nodes_.size());
  const RectTransform* rect = canvas ? nullptr : object.getComponent<RectTransform>();
  nodes_.push_back({&object, canvas, rect, object.getComponent<Graphic>(), object.getComponent<Button>(), parent});
  for (Transform* child : object.transform().children()) collectNodes(child->gameObject(), nullptr, index);
}

void Ui::paintNodes(UiDrawList& out) {
  placements_.resize(nodes_.size());
  float canvasScale = 1;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const Node& node = nodes_[i];
    Placement& here = placements_[i];
    if (node.canvas) {
      here = canvasPlacement(*node.canvas);
      canvasScale = here.space.scale.x;
    } else {
      here = childPlacement(placements_[static_cast<size_t>(node.parent)], node.rect, node.object->transform());
    }
    Graphic* g = node.graphic;
    if (!g || !g->showsSomething()) continue;
    const Colour tint = node.button && node.button->isActiveAndEnabled() ? node.button->tint() : Colour{};
    UiPaint paint{*this, out, here.local, here.space, canvasScale, tint, paintedCaretOn_};
    g->paintRetained(paint);
  }
}

void Ui::buildDrawList() {
  paintedScreen_ = screenSizeOf(engine_);
  paintedCaretOn_ = std::fmod(engine_.time().unscaledTime, caretPeriod) < caretPeriod / 2;
  painting_ = true;
  if (nodesStale_) {
    nodes_.clear();
    for (Canvas* canvas : rootCanvases()) collectNodes(canvas->gameObject(), canvas, -1);
    paintedObjects_.clear();
    for (const Node& node : nodes_) paintedObjects_.push_back(node.object);
    std::sort(paintedObjects_.begin(), paintedObjects_.end());
    nodesStale_ = false;
  }
  // A full atlas is emptied and the list painted again; when even an empty one cannot hold this
  // paint's glyphs it grows. What still does not fit is left out.
  constexpr int attempts = 3;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    drawList_.quads.clear();
    atlasFull_ = false;
    paintNodes(drawList_);
    paintFocus(drawList_);
    if (!atlasFull_ || attempt == attempts - 1) break;
    atlas_.clear(attempt > 0);
  }
  atlas_.sync();
  // After the paint: a face it read on the way is in what it painted.
  paintedFonts_ = fonts_.generation();
  painting_ = false;
  drawListStale_ = false;
  ++paintCount_;
  showOnScreen();
}

const UiDrawList& Ui::drawList() {
  followMoves();
  if (drawListStale_) buildDrawList();
  return drawList_;
}

}  // namespace engine
