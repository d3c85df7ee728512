#include "engine/platforms/BrowserPage.h"

#include <emscripten.h>

namespace engine {
namespace {

struct FrameLoop {
  std::function<bool()> frame;
};

void runOneFrame(void* state) {
  auto* loop = static_cast<FrameLoop*>(state);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  delete loop;
}

// The answer is kept until the next question, so that the page can copy it out of memory.
struct PageQueries {
  std::function<std::string(const std::string&)> answer;
  std::string last;
};

EM_JS(void, installPageQueries, (void* queries), {
  Module.blocksideQuery = function(text) {
    return Module.ccall('blockside_answer_page_query', 'string', ['number', 'string'], [queries, text]);
  };
});

EM_JS(void, noticeToPage, (const char* what, const char* json), {
  if (Module.blocksideNotice) Module.blocksideNotice(UTF8ToString(what), UTF8ToString(json));
});

}  // namespace

void runEveryAnimationFrame(std::function<bool()> frame) {
  // Zero frames a second: the browser's animation frames. The loop lives until it stops itself.
  emscripten_set_main_loop_arg(runOneFrame, new FrameLoop{std::move(frame)}, 0, false);
}

void answerPageQueries(std::function<std::string(const std::string&)> answer) {
  // Lives as long as the page: the page may ask until it is closed.
  installPageQueries(new PageQueries{std::move(answer), {}});
}

void tellPage(const std::string& what, const std::string& json) { noticeToPage(what.c_str(), json.c_str()); }

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE const char* blockside_answer_page_query(void* queries, const char* text) {
  auto* page = static_cast<engine::PageQueries*>(queries);
  page->last = page->answer(text);
  return page->last.c_str();
}
