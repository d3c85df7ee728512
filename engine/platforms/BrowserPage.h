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
// `answer(TEXT)` at once, between two frames. The page's tests read the game's state so rather
// than guess it from pixels, and the page's own controls that stand in for the game's reach it
// so inside the browser's event that moved them.
void answerPageQueries(std::function<std::string(const std::string&)> answer);

// Tells the page's scripts of a change in the program: calls Module.blocksideNotice(WHAT, JSON)
// if the page set it.
void tellPage(const std::string& what, const std::string& json);

}  // namespace engine
