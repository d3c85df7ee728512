/*
 * Gives no window platform, only the reason; the help is empty because that reason already names
 * --headless.
 */
#include "app/WindowPlatform.h"

namespace app {

std::unique_ptr<engine::PlatformBackend> windowPlatform(std::string& error) {
  error = "this build has no window (it was configured with BLOCKSIDE_DESKTOP=OFF); run it with --headless";
  return nullptr;
}

std::string_view windowHelp() { return {}; }

}  // namespace app
