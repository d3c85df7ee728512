/*
 * Supplies the web backend for the window, with no further help text to print.
 */
#include "app/WindowPlatform.h"
#include "engine/platforms/WebPlatform.h"

namespace app {

std::unique_ptr<engine::PlatformBackend> windowPlatform(std::string&) { return engine::createWebPlatform(); }

std::string_view windowHelp() { return {}; }

}  // namespace app
