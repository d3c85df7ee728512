#pragma once
// What a browser page offers the program running in it (library engine_platform_web).
#include <functional>
#include <memory>
#include <string>

namespace engine {

// Calls `frame` once per animation frame of the page until it returns false, then stops. It
// returns at once: from then on the browser drives the program, and main's stack is gone, so
// `frame` must own everything it uses.
void runEveryAnimationFrame(std::function<bool()> frame);

// Lets the page's scripts ask the program questions: Module.blocksideQuery(TEXT) returns
// `answer(TEXT)`. For the page's tests, which read the game's state rather than guess it from
// pixels.
void answerPageQueries(std::function<std::string(const std::string&)> answer);

}  // namespace engine
