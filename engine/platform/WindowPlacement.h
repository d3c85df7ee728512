#pragma once
// Where the game's window opens: on the display, never larger than the part of it a window may
// use (its usable bounds: the screen less panels and docks). Free of SDL, so it can be tested.

namespace engine {

struct ScreenArea {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenArea&) const = default;
};

// What the window manager draws around a window's contents.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The contents' area of a window that asks for width x height on a display whose usable bounds
// are `usable`: the size asked for when it fits with its frame, else the largest size of the
// same shape that does (a 16:9 window stays 16:9); centred in the usable bounds.
ScreenArea placeWindow(int width, int height, const ScreenArea& usable, const WindowFrame& frame = {});

}  // namespace engine
