/*
 * Builds a panel with a title, a message and a hint out of ordinary UI objects, or refills the one
 * that already exists in the world. element() makes each child and its area, label() puts text on
 * it, and the root is awakened once everything is attached.
 */
#include "engine/ui/FaultNotice.h"

#include <limits>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Laid out for a landscape screen and scaled between its width and height, so that the text
// stays legible on a phone held upright and on an ultra-wide screen alike.
constexpr Vec2 referenceResolution{1280, 720};
const Colour panelColour{0.06f, 0.06f, 0.09f, 0.88f};
const Colour titleColour{1.0f, 0.55f, 0.45f, 1};
const Colour textColour{0.93f, 0.93f, 0.93f, 1};

GameObject& element(Engine& engine, const char* name, GameObject& parent, Vec2 anchorMin, Vec2 anchorMax) {
  GameObject& object = engine.world().create(name, &parent.transform());
  auto& rect = object.addComponent<RectTransform>();
  rect.setAnchorMin(anchorMin);
  rect.setAnchorMax(anchorMax);
  // Adds nothing to the area between the anchors, so the anchors alone set the size.
  rect.setSizeDelta({0, 0});
  return object;
}

void label(GameObject& object, const std::string& text, float size, const Colour& colour, const char* font) {
  auto& t = object.addComponent<Text>();
  t.setText(text);
  t.setFont(font);
  t.setFontSize(size);
  // Best fit gets half the size as its lower bound, such as 13 for the message's 26.
  t.setMinFontSize(size / 2);
  t.setBestFit(true);
  t.setWrap(true);
  t.setColour(colour);
  t.raycastTarget = false;
}

}  // namespace

GameObject& showFaultNotice(Engine& engine, const std::string& message, const std::string& hint) {
  // Looked up by name, so repeated faults share one notice; a scene object of the same name would
  // be taken for it.
  if (GameObject* shown = engine.world().find(faultNoticeName)) {
    // Relies on the child names and Text components made below, so a child renamed there must be
    // renamed here too.
    shown->transform().find("Message")->gameObject().getComponent<Text>()->setText(message);
    shown->transform().find("Hint")->gameObject().getComponent<Text>()->setText(hint);
    return *shown;
  }
  GameObject& root = engine.world().create(std::string(faultNoticeName));
  engine.world().carryAcrossLoads(root);
  auto& canvas = root.addComponent<Canvas>();
  canvas.setReferenceResolution(referenceResolution);
  canvas.setMatchWidthOrHeight(0.5f);
  // The highest int, so no other canvas can have a greater sort order.
  canvas.setSortOrder(std::numeric_limits<int>::max());
  root.addComponent<UiImage>().setColour(panelColour);

  label(element(engine, "Title", root, {0.06f, 0.06f}, {0.94f, 0.2f}), "The game cannot go on", 40, titleColour,
        "DejaVuSans-Bold");
  label(element(engine, "Message", root, {0.06f, 0.22f}, {0.94f, 0.82f}), message, 26, textColour, "DejaVuSans");
  label(element(engine, "Hint", root, {0.06f, 0.84f}, {0.94f, 0.94f}), hint, 24, textColour, "DejaVuSans");
  engine.world().awaken(root);
  return root;
}

}  // namespace engine
