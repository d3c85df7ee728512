#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/MotionJournal.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiChange.h"

namespace engine {

class Button;
class Canvas;
class Graphic;
class Input;
class InputField;
class RectTransform;

// The UI's event system and layout: pointer events from the mouse and from touches, the focused
// text field, the keyboard's and gamepad's focus (UiNavigation.cpp), ray casts against the
// elements, their screen rectangles, the player's UI scale, and the draw list.
//
// Frame use: processInput() right after the input is latched (so button operations run in the
// input phase, before any onFrame), layout() before rendering. Queries compute from the current
// objects, so they see changes made earlier in the same frame.
//
// The draw list is kept between frames. Whatever it depends on tells the UI when it changes
// (invalidate(), through uiChanged from the UI components' setters and their enable and disable
// hooks, and from the world when an object's scale or parent changes), and the next layout()
// paints it again, reusing the quads of each graphic whose look and place stayed the same. A
// frame in which nothing changed costs a few comparisons. Every paint, whether a layout, a hit
// test or a query asked for it, goes to the render scene's overlay at once: what is drawn is
// always the latest paint.
class Ui : public Service {
 public:
  // Fonts are looked for in each directory in turn (content/Fonts, then the system's).
  Ui(Engine& engine, std::vector<std::filesystem::path> fontDirectories, std::optional<FallbackFont> fallback = {});
  ~Ui() override;

  // Frame steps.
  void processInput();
  void layout();

  // The elements under a screen point (pixels, origin top-left), the topmost first: active
  // elements of enabled canvases whose enabled Image or Text has raycastTarget set.
  std::vector<GameObject*> raycast(Vec2 screenPoint);
  // The element's rectangle on screen in pixels; nothing when it is not under a canvas.
  std::optional<UiRect> screenRect(const GameObject& element) const;
  // What a player would see: active, under an enabled canvas, with some area on screen, and
  // showing something (its own graphic, or else one of its children).
  bool isVisible(const GameObject& element) const;
  // Centre of the active, visible element of that name: where a script presses it.
  std::optional<Vec2> pressPoint(std::string_view name) const;

  // A pointer (the mouse is pointer -1, fingers their touch ids) went down or up. processInput
  // calls these; tools may too.
  static constexpr int mousePointer = -1;
  void pointerDown(int pointer, Vec2 screenPoint);
  void pointerUp(int pointer, Vec2 screenPoint);

  InputField* focused() const;
  void setFocus(InputField* field);

  // The player's UI scale: every canvas's scale (Canvas::scaleFor) times this; 1 by default,
  // clamped to minScale..maxScale.
  static constexpr float minScale = 0.75f, maxScale = 1.5f;
  void setScale(float scale);
  float scale() const { return scale_; }

  // Use without a pointer. The elements a pointer could press now (active, visible, interactable
  // buttons, toggles and sliders not covered by another element), in reading order: by rows from
  // the top, each row from the left. The d-pad's up and down (and the Up, Down and Tab keys) move
  // the focus along them, the south button (or Return) presses the focused one, left and right
  // step a focused slider, the east button drops the focus. Pad presses the UI takes drive no
  // action (Input::claimGamepadButton). The focus shows as an outline; a pointer press drops it.
  // While the player plays with the pad (Input::usingGamepad), a screen or window that opens
  // takes the focus: when these elements change and the focus is on none of those that may take
  // it so (NavigationGroup.h), the first of those in reading order, or the one a group names.
  std::vector<GameObject*> navigable();
  GameObject* navigationFocus();
  void setNavigationFocus(GameObject* element);

  // The quads of the last layout(), painted again when first asked for after a change (glyphs
  // are rasterised here).
  const UiDrawList& drawList();
  // Something the draw list shows changed; the next layout() or drawList() paints again. With
  // `structure`, the elements under the canvases are gathered again first.
  void invalidate(UiChange what = UiChange::look) {
    drawListStale_ = true;
    if (what == UiChange::structure) nodesStale_ = true;
  }
  // How many times the draw list was painted: frames where nothing changed add none.
  uint64_t paintCount() const { return paintCount_; }

  Fonts& fonts() { return fonts_; }
  GlyphAtlas& atlas() { return atlas_; }
  void noteAtlasFull() { atlasFull_ = true; }

  // Canvas membership, from Canvas::onEnable/onDisable.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

 private:
  struct Placement {
    UiRect local;
    UiSpace space;
    UiRect screen() const { return space.apply(local); }
  };
  struct Press {
    int pointer;
    ObjectRef target;
    // Where the target was when the pointer went down: a slider drags along that, so that a
    // drag that resizes the UI does not move the track under the pointer.
    std::optional<UiRect> rect;
  };
  std::vector<Canvas*> rootCanvases() const;
  std::optional<Placement> placementOf(const GameObject& element) const;
  Placement canvasPlacement(const Canvas& canvas) const;
  static Placement childPlacement(const Placement& parent, const GameObject& child);
  static Placement childPlacement(const Placement& parent, const RectTransform* rect, const Transform& transform);
  bool showsSomething(const GameObject& object, const Placement& placement, const UiRect& screen) const;
  static GameObject* pressTarget(GameObject* hit);
  void typeIntoFocused();
  void dragSliders(const Input& input);
  void navigate(Input& input, bool textFieldHadKeys);
  void focusWhatOpened(const Input& input);
  static bool takesFocusOnOpening(const GameObject& element);
  static GameObject* focusOnOpening(const std::vector<GameObject*>& navigable);
  void moveFocus(int direction);
  void pressFocused();
  void paintFocus(UiDrawList& out);
  void collectNavigable(GameObject& object, std::vector<GameObject*>& out);
  bool pressable(const GameObject& element);
  void buildDrawList();
  void showOnScreen();
  void followMoves();
  bool shapesUi(const GameObject& object) const;
  bool caretPhaseChanged();
  void collectNodes(GameObject& object, const Canvas* canvas, int parent);
  void paintNodes(UiDrawList& out);

  Engine& engine_;
  Fonts fonts_;
  GlyphAtlas atlas_;
  std::vector<Canvas*> canvases_;
  std::vector<Press> presses_;
  ComponentRef<InputField> focused_;
  ObjectRef navigationFocus_;
  // The navigable elements as last seen while a pad was plugged in, and the paint they were
  // seen in: when they change, something opened or closed.
  std::vector<ObjectRef> navigableSeen_;
  bool navigableSeenValid_ = false;
  uint64_t navigableSeenAt_ = 0;
  float scale_ = 1;
  UiDrawList drawList_;
  bool drawListStale_ = true;
  bool painting_ = false;  // within buildDrawList: what it has placed so far is current
  // The active elements under the root canvases in drawing order, gathered again only when the
  // structure changed: painting walks these instead of asking objects for their components.
  // Every way an element leaves (deactivated, disabled, destroyed, re-parented) marks them stale
  // before the element goes, and they are not walked while stale.
  struct Node {
    GameObject* object;
    const Canvas* canvas;       // set on a root canvas's own node
    const RectTransform* rect;  // null: fills its parent
    Graphic* graphic;
    const Button* button;
    int parent;  // index of the parent's node; -1 for a root canvas
  };
  std::vector<Node> nodes_;
  std::vector<const GameObject*> paintedObjects_;  // the nodes' objects, sorted, to look moves up in
  std::vector<Placement> placements_;  // one per node, refilled by each paint
  bool nodesStale_ = true;
  uint64_t paintCount_ = 0;
  // What the last draw list was painted for, beside what tells the UI of its changes.
  Vec2 paintedScreen_{0, 0};
  bool paintedCaretOn_ = false;
  uint64_t paintedFonts_ = 0;
  bool atlasFull_ = false;
  MotionJournal::Reader moves_;
};

// Registers the UI component types ("Canvas", "RectTransform", "Image", "Text", "Button",
// "InputField", "EventTrigger", "Slider", "Toggle", "NavigationGroup") and installs the Ui
// service, unless already done.
void registerUiTypes(TypeRegistry& types);

// With a fallback face, every face shows the code points it lacks in it (Font.h).
Ui& installUi(Engine& engine, std::vector<std::filesystem::path> fontDirectories,
              std::optional<FallbackFont> fallback = {});

// Where Debian's fonts-dejavu-core puts the faces.
inline constexpr const char* systemFontDirectory = "/usr/share/fonts/truetype/dejavu";

}  // namespace engine
