#pragma once
#include <functional>
#include <string>

namespace engine {

// Files the page serves beside the game rather than packaging them with the content, because
// few players need them: the file for the system path "/a/b/name.ext" is served as
// "files/name.ext" next to the page (app/CMakeLists.txt puts it there). Downloads it into the
// browser's file system at that path and calls `done` on the main thread with whether it arrived.
void fetchPageFile(const std::string& path, std::function<void(bool arrived)> done);

}  // namespace engine
