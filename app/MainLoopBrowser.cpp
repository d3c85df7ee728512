#include <iostream>
#include <sstream>

#include "app/MainLoop.h"
#include "app/StateDump.h"
#include "app/WindowGame.h"
#include "engine/core/World.h"
#include "engine/platforms/BrowserPage.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace app {
namespace {

// The focused text field as the page's screen keyboard follows it (app/web/index.html): its
// text and its rectangle in drawable pixels, or null when no field has the focus.
nlohmann::json focusedTextField(engine::Ui& ui) {
  engine::InputField* field = ui.focused();
  if (!field || !field->isActiveAndEnabled() || !field->interactable) return nullptr;
  const auto rect = ui.screenRect(field->gameObject());
  if (!rect) return nullptr;
  return {{"text", field->text()}, {"rect", {rect->min.x, rect->min.y, rect->size().x, rect->size().y}}};
}

// The text field a tap at `point` lands on: the topmost element there, or an element it is part of.
engine::InputField* textFieldAt(engine::Ui& ui, engine::Vec2 point) {
  const std::vector<engine::GameObject*> hits = ui.raycast(point);
  if (hits.empty()) return nullptr;
  for (engine::Transform* t = &hits.front()->transform(); t; t = t->parent()) {
    auto* field = t->gameObject().getComponent<engine::InputField>();
    if (field && field->isActiveAndEnabled() && field->interactable) return field;
  }
  return nullptr;
}

// The text the element NAME shows (its own label or the first below it), or null.
nlohmann::json textOf(engine::Engine& engine, const std::string& name) {
  engine::GameObject* element = engine.world().find(name);
  auto* label = element ? element->getComponentInChildren<engine::Text>(true) : nullptr;
  return label ? nlohmann::json(label->text()) : nlohmann::json(nullptr);
}

// Where the main camera shows the world point "X Y Z" (`click-world` aims there), in drawable
// pixels, or null when the numbers do not read, there is no main camera or the point lies behind it.
nlohmann::json screenPointOf(engine::Engine& engine, const std::string& point) {
  engine::Vec3 world;
  std::istringstream numbers(point);
  if (!(numbers >> world.x >> world.y >> world.z) || !(numbers >> std::ws).eof()) return nullptr;
  engine::Camera* camera = engine::Camera::main(engine);
  if (!camera) return nullptr;
  const engine::Vec3 screen = camera->worldToScreenPoint(world);
  if (screen.z <= 0) return nullptr;
  return nlohmann::json::array({screen.x, screen.y});
}

// What the page may ask. For its tests: "dump", the state dump; "press NAME", where the element
// NAME would be pressed, in drawable pixels ([x, y], or null when it is not on screen); "text
// NAME", the text the element NAME shows; "screen-point X Y Z", where the world point shows
// (screenPointOf). For its screen keyboard, which stands in for the focused text field on touch
// screens: "text-field-at X Y" focuses the field a tap at that point (drawable pixels) lands on,
// as the tap itself will, at once, so that the page can raise the keyboard inside the tap;
// "text-field-edit TEXT" makes TEXT the focused field's text, as typing would leave it;
// "text-field-done" ends the editing, as Return does. Each of these answers with the focused
// field (focusedTextField).
std::string answer(engine::Engine& engine, const std::string& question) {
  engine::Ui& ui = engine.get<engine::Ui>();
  const auto argument = [&](std::string_view command) { return question.substr(command.size()); };
  if (question == "dump") return makeStateDump(engine).dump();
  if (question.rfind("press ", 0) == 0) {
    const auto point = ui.pressPoint(argument("press "));
    return point ? nlohmann::json::array({point->x, point->y}).dump() : "null";
  }
  if (question.rfind("text ", 0) == 0) return textOf(engine, argument("text ")).dump();
  if (question.rfind("screen-point ", 0) == 0) return screenPointOf(engine, argument("screen-point ")).dump();
  if (question.rfind("text-field-at ", 0) == 0) {
    engine::Vec2 point{-1, -1};
    std::istringstream(argument("text-field-at ")) >> point.x >> point.y;
    if (engine::InputField* field = textFieldAt(ui, point)) field->focus();
  } else if (question.rfind("text-field-edit ", 0) == 0) {
    if (engine::InputField* field = ui.focused()) field->setText(argument("text-field-edit "));
  } else if (question == "text-field-done") {
    ui.setFocus(nullptr);
  } else {
    return "null";
  }
  return focusedTextField(ui).dump();
}

struct BrowserGame {
  std::unique_ptr<engine::Engine> engine;
  WindowGame game;
  std::function<int(engine::Engine&)> finished;
  std::string shownTextField = "null";

  // One animation frame; false once the game is over. A fault that escapes a frame ends the
  // game with its message, as it ends the desktop one.
  bool frame() {
    try {
      const bool going = game.frame();
      showTextField();
      if (going) return true;
      finished(*engine);
      game.finish(std::cerr);
    } catch (const std::exception& e) {
      std::cerr << "blockside: " << e.what() << "\n";
    }
    return false;
  }

  // The page's screen keyboard follows the focused text field: it comes with the focus, moves
  // with the field and goes when the focus goes (a press elsewhere, Return, the scene's end).
  void showTextField() {
    std::string field = focusedTextField(engine->get<engine::Ui>()).dump();
    if (field == shownTextField) return;
    shownTextField = std::move(field);
    engine::tellPage("textField", shownTextField);
  }
};

}  // namespace

int runMainLoop(std::unique_ptr<engine::Engine> engine, std::function<int(engine::Engine&)> finished) {
  engine::Engine& running = *engine;
  auto game = std::make_shared<BrowserGame>(BrowserGame{std::move(engine), WindowGame(running), std::move(finished)});
  engine::answerPageQueries([game](const std::string& question) { return answer(*game->engine, question); });
  engine::runEveryAnimationFrame([game] { return game->frame(); });
  return 0;
}

}  // namespace app
