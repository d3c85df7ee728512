#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

// The kind of platform the game believes it runs on.
enum class PlatformKind { desktop, editor, phone, web };
std::optional<PlatformKind> platformKindFromName(std::string_view name);
std::string_view platformKindName(PlatformKind kind);

// Facts about where the game runs: platform kind, the persistent data directory, the screen.
class Platform : public Service {
 public:
  Platform(PlatformKind kind, std::filesystem::path dataDirectory, int width, int height)
      : kind_(kind), dataDirectory_(std::move(dataDirectory)), width_(width), height_(height) {}

  PlatformKind kind() const { return kind_; }
  bool isEditor() const { return kind_ == PlatformKind::editor; }
  bool isPhone() const { return kind_ == PlatformKind::phone; }
  const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

  // Drawable size in pixels; the window resizes it.
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  Vec2 screenSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  void setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // Fullscreen as the player wants it. A platform with a window follows the wish when it next
  // polls its events; one without keeps the wish only.
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on) { fullscreen_ = on; }

  // Whether the game may end itself: an installed desktop game may; a phone's app and a web
  // page are ended by their system, never by the game.
  bool canQuit() const { return kind_ == PlatformKind::desktop || kind_ == PlatformKind::editor; }
  // The game asked to end (where it may): whatever drives the frames stops after this one.
  void quit() {
    if (canQuit()) quitRequested_ = true;
  }
  bool quitRequested() const { return quitRequested_; }

 private:
  PlatformKind kind_;
  std::filesystem::path dataDirectory_;
  int width_, height_;
  bool fullscreen_ = false;
  bool quitRequested_ = false;
};

// $XDG_DATA_HOME/blockside, else ~/.local/share/blockside.
std::filesystem::path defaultDataDirectory();

}  // namespace engine
