#include "app/WindowPlatform.h"
#include "engine/platform/DesktopPlatform.h"

namespace app {

std::unique_ptr<engine::PlatformBackend> windowPlatform(std::string&) { return engine::createDesktopPlatform(); }

}  // namespace app
