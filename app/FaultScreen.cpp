#include "app/FaultScreen.h"

#include "engine/input/Input.h"
#include "engine/ui/FaultNotice.h"

namespace app {

FaultScreen::FaultScreen(engine::Engine& engine, std::string message)
    : engine_(engine), message_(std::move(message)), shownAt_(std::chrono::steady_clock::now()) {
  // The notice is made of content too (its fonts): if even that fails, stderr still tells.
  try {
    engine::showFaultNotice(engine_, message_, "Press any key or tap the screen to close the game.");
  } catch (const engine::ContentError&) {
  }
}

bool FaultScreen::frame(FrameDriver& driver) {
  driver.still();
  const bool pressed = engine_.get<engine::Input>().anyPressed();
  return !pressed && std::chrono::steady_clock::now() - shownAt_ < shownFor;
}

int FaultScreen::finish(std::ostream& err) const {
  err << "blockside: " << message_ << "\n";
  return 1;
}

}  // namespace app
