/*
 * Supplies the desktop backend for the window and, should it not open, suggests a virtual display
 * or a headless run.
 */
#include "app/WindowPlatform.h"
#include "engine/platforms/DesktopPlatform.h"

namespace app {

std::unique_ptr<engine::PlatformBackend> windowPlatform(std::string&) { return engine::createDesktopPlatform(); }

std::string_view windowHelp() {
  return "  To play in a virtual display:  xvfb-run -a blockside\n"
         "  To run headless, scripted:     blockside --headless --script FILE --dump OUT.json\n";
}

}  // namespace app
